// Where the player is ("v6_user.json"): country and home. Read from disk at every request, on a
// worker thread.
#pragma once

#include <functional>
#include <string>

#include "data/persistance_local.h"
#include "data/world_records.h"

namespace zg::_02_Scripts::GameManager::Model {

class UserModel final : public lib::PersistanceLocal<entities::Tables::Data::UserData> {
 public:
  using UserData = entities::Tables::Data::UserData;

  static constexpr const char* FileName = "v6_user.json";
  static constexpr const char* PlaceholderName = "ZG";
  // Country 1, home 0, the placeholder name.
  static UserData InitialRecord();

  UserModel();

  // Worker thread: loads the file, then calls back there with a copy of the record.
  void GetUserAsync(std::function<void(UserData)> callback);
  // countryIndex = index, homeIndex = 0; saves, then runs callback on this thread.
  void MoveToCountry(int index, const std::function<void()>& callback);
  // homeIndex = index; saves.
  void MoveToHome(int index);

  // Whether the player may stand in (country, home): empty when so, else why not. Set by the data
  // facade, which knows the world and the open countries; without one every place is accepted.
  using PlaceRule = std::function<std::string(int country, int home)>;
  void SetPlaceRule(PlaceRule rule);

 protected:
  // A record that puts the player where the rule refuses (a country outside the world or still
  // locked, a home the country does not have) goes back to the start country, home 0; the name
  // is kept. The start country itself is always accepted: every game begins there.
  Sense CheckRecord(UserData& record, std::string& problem) override;

 private:
  PlaceRule placeRule_;  // guarded by the model's lock
};

}  // namespace zg::_02_Scripts::GameManager::Model
