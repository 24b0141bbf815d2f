#include "data/country_model.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/base/log.h"

namespace zg::_02_Scripts::GameManager::Model {

using entities::Tables::CountryStorage;
using entities::Tables::Data::CountryData;

CountryStorage CountryModel::InitialRecord() {
  CountryStorage initial;
  for (int id = 0; id < 3; ++id) {
    CountryData country;
    country.idCountry = id;
    country.available = id == _countryDefault;
    country.homesAvailables = {0};
    initial.countries.push_back(std::move(country));
  }
  return initial;
}

CountryModel::Sense CountryModel::CheckRecord(CountryStorage& record, std::string& problem) {
  std::string missing;
  for (const CountryData& initial : InitialRecord().countries) {
    const bool listed =
        std::any_of(record.countries.begin(), record.countries.end(),
                    [&initial](const CountryData& c) { return c.idCountry == initial.idCountry; });
    if (listed) continue;
    missing += (missing.empty() ? "" : ", ") + std::to_string(initial.idCountry);
    record.countries.push_back(initial);
  }
  std::string problems;
  if (!missing.empty()) problems = "no entry of country " + missing + " (given its first entry)";
  for (CountryData& country : record.countries) {
    if (country.idCountry != _countryDefault || country.available) continue;
    problems += (problems.empty() ? "" : ", ") + std::string("the start country ") +
                std::to_string(_countryDefault) + " is locked (opened again)";
    country.available = true;
    if (std::find(country.homesAvailables.begin(), country.homesAvailables.end(), 0) ==
        country.homesAvailables.end()) {
      country.homesAvailables.push_back(0);
    }
  }
  if (problems.empty()) return Sense::Usable;
  problem = std::move(problems);
  return Sense::Rebuilt;
}

CountryModel::CountryModel() : PersistanceLocal(FileName, InitialRecord()) {
  Load();
}

void CountryModel::GetCountryData(int index,
                                  const std::function<void(std::optional<CountryData>)>& callback) {
  std::optional<CountryData> found;
  {
    std::lock_guard guard(lock);
    EnsureLoadedLocked();
    for (const auto& country : entity->countries) {
      if (country.idCountry == index) {
        found = country;
        break;
      }
    }
  }
  if (callback) callback(std::move(found));
}

void CountryModel::GetCountriesData(const std::function<void(std::vector<CountryData>)>& callback) {
  std::vector<CountryData> all;
  {
    std::lock_guard guard(lock);
    EnsureLoadedLocked();
    all = entity->countries;
  }
  if (callback) callback(std::move(all));
}

void CountryModel::unLockCountry(int index) {
  std::lock_guard guard(lock);
  EnsureLoadedLocked();
  auto it = std::find_if(entity->countries.begin(), entity->countries.end(),
                         [index](const CountryData& c) { return c.idCountry == index; });
  if (it == entity->countries.end()) {
    engine::Log::Warningf("[CountryModel] No stored country {} to unlock", index);
    return;
  }
  it->available = true;
  if (std::find(it->homesAvailables.begin(), it->homesAvailables.end(), 0) ==
      it->homesAvailables.end()) {
    it->homesAvailables.push_back(0);
  }
  SaveLocked();
}

CountryStorage CountryModel::GetWorld() const {
  std::lock_guard guard(lock);
  return entity ? *entity : initValue;
}

}  // namespace zg::_02_Scripts::GameManager::Model
