#include "data/country_model.h"

#include <algorithm>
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
