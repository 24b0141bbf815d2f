// The homes the player has opened and their open sections ("v6_homes.json"). Read from disk at
// every home request, on a worker thread; the changing operations work on the record held.
#pragma once

#include <functional>
#include <optional>

#include "data/persistance_local.h"
#include "data/world_records.h"

namespace zg::_02_Scripts::GameManager::Model {

class HomeModel final : public lib::PersistanceLocal<entities::Tables::HomeStorage> {
 public:
  using HomeData = entities::Tables::Data::HomeData;
  using HomeStorage = entities::Tables::HomeStorage;

  static constexpr const char* FileName = "v6_homes.json";
  static constexpr int _countryDefault = 1;
  // One open home: the default country, home 0, section 0 open.
  static HomeStorage InitialRecord();

  HomeModel();

  // Worker thread: loads the file and calls back there, exactly once, with the open entry
  // (country, home). When there is none, the home is opened first and called back once saved.
  void GetHomeData(int country, int home, std::function<void(HomeData)> callback);
  // Opens the entry (country, home), appending one without sections when there is none; saves,
  // then runs callback.
  void unlockHome(int country, int home, const std::function<void()>& callback);
  // Lists section on the entry (country, home) and saves, then runs callback; a section already
  // listed is not saved again, and callback still runs.
  void unlockSectionHome(int country, int home, int section, const std::function<void()>& callback);

 private:
  std::optional<HomeData> FindOpenLocked(int country, int home) const;
};

}  // namespace zg::_02_Scripts::GameManager::Model
