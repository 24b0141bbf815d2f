// The countries the player has opened ("v6_countries.json"). Read once, when the model is
// created, on the creating thread; answers at once afterwards.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/persistance_local.h"
#include "data/world_records.h"

namespace zg::_02_Scripts::GameManager::Model {

class CountryModel final : public lib::PersistanceLocal<entities::Tables::CountryStorage> {
 public:
  using CountryData = entities::Tables::Data::CountryData;
  using CountryStorage = entities::Tables::CountryStorage;

  static constexpr const char* FileName = "v6_countries.json";
  // The country open in the initial record.
  static constexpr int _countryDefault = 1;
  // Countries 0, 1 and 2, each with home 0 listed; only the default country open.
  static CountryStorage InitialRecord();

  CountryModel();

  // Calls back with the entry whose idCountry is index, or with none.
  void GetCountryData(int index, const std::function<void(std::optional<CountryData>)>& callback);
  // Calls back with every entry, in stored order.
  void GetCountriesData(const std::function<void(std::vector<CountryData>)>& callback);
  // Opens the country (and lists home 0); saves. A country without an entry is left alone.
  void unLockCountry(int index);
  // A copy of the whole storage.
  CountryStorage GetWorld() const;

 protected:
  // Every country of the initial record has an entry (entries are never removed), and the default
  // country, where every game starts and where a player is sent back from a place that makes no
  // sense, is open: a record without them is rebuilt with their initial entries, and the default
  // country opened again, the rest kept.
  Sense CheckRecord(CountryStorage& record, std::string& problem) override;
};

}  // namespace zg::_02_Scripts::GameManager::Model
