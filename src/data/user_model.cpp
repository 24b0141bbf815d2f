#include "data/user_model.h"

#include <utility>

namespace zg::_02_Scripts::GameManager::Model {

using entities::Tables::Data::UserData;

UserData UserModel::InitialRecord() {
  UserData initial;
  initial.countryIndex = 1;
  initial.homeIndex = 0;
  initial.name = PlaceholderName;
  return initial;
}

UserModel::UserModel() : PersistanceLocal(FileName, InitialRecord()) {}

void UserModel::GetUserAsync(std::function<void(UserData)> callback) {
  Run([this, callback = std::move(callback)] {
    UserData copy;
    {
      std::lock_guard guard(lock);
      LoadLocked();
      copy = *entity;
    }
    if (callback) callback(std::move(copy));
  });
}

void UserModel::MoveToCountry(int index, const std::function<void()>& callback) {
  {
    std::lock_guard guard(lock);
    EnsureLoadedLocked();
    entity->countryIndex = index;
    entity->homeIndex = 0;
    SaveLocked();
  }
  if (callback) callback();
}

void UserModel::SetPlaceRule(PlaceRule rule) {
  std::lock_guard guard(lock);
  placeRule_ = std::move(rule);
}

UserModel::Sense UserModel::CheckRecord(UserData& record, std::string& problem) {
  if (!placeRule_) return Sense::Usable;
  const UserData start = InitialRecord();
  if (record.countryIndex == start.countryIndex && record.homeIndex == start.homeIndex) {
    return Sense::Usable;
  }
  const std::string refused = placeRule_(record.countryIndex, record.homeIndex);
  if (refused.empty()) return Sense::Usable;
  problem = refused + "; the player goes back to country " + std::to_string(start.countryIndex) +
            ", home " + std::to_string(start.homeIndex);
  record.countryIndex = start.countryIndex;
  record.homeIndex = start.homeIndex;
  return Sense::Rebuilt;
}

void UserModel::MoveToHome(int index) {
  std::lock_guard guard(lock);
  EnsureLoadedLocked();
  entity->homeIndex = index;
  SaveLocked();
}

}  // namespace zg::_02_Scripts::GameManager::Model
