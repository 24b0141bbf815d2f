#include "data/home_model.h"

#include <algorithm>
#include <utility>

#include "platform/base/log.h"

namespace zg::_02_Scripts::GameManager::Model {

using entities::Tables::HomeStorage;
using entities::Tables::Data::HomeData;

HomeStorage HomeModel::InitialRecord() {
  HomeData home;
  home.idCountry = _countryDefault;
  home.idHome = 0;
  home.available = true;
  home.sectionsAvailables = {0};
  HomeStorage initial;
  initial.homes.push_back(std::move(home));
  return initial;
}

HomeModel::HomeModel() : PersistanceLocal(FileName, InitialRecord()) {}

std::optional<HomeData> HomeModel::FindOpenLocked(int country, int home) const {
  for (const auto& entry : entity->homes) {
    if (entry.idCountry == country && entry.idHome == home && entry.available) return entry;
  }
  return std::nullopt;
}

void HomeModel::GetHomeData(int country, int home, std::function<void(HomeData)> callback) {
  Run([this, country, home, callback = std::move(callback)] {
    std::optional<HomeData> found;
    {
      std::lock_guard guard(lock);
      LoadLocked();
      found = FindOpenLocked(country, home);
    }
    if (found) {
      if (callback) callback(std::move(*found));
      return;
    }
    unlockHome(country, home, [this, country, home, &callback] {
      std::optional<HomeData> opened;
      {
        std::lock_guard guard(lock);
        opened = FindOpenLocked(country, home);
      }
      if (callback) callback(opened ? std::move(*opened) : HomeData{country, home, true, {}});
    });
  });
}

void HomeModel::unlockHome(int country, int home, const std::function<void()>& callback) {
  {
    std::lock_guard guard(lock);
    EnsureLoadedLocked();
    auto it = std::find_if(entity->homes.begin(), entity->homes.end(), [&](const HomeData& h) {
      return h.idCountry == country && h.idHome == home;
    });
    if (it != entity->homes.end()) {
      it->available = true;
    } else {
      entity->homes.push_back(HomeData{country, home, true, {}});
    }
    SaveLocked();
  }
  if (callback) callback();
}

void HomeModel::unlockSectionHome(int country, int home, int section,
                                  const std::function<void()>& callback) {
  {
    std::lock_guard guard(lock);
    EnsureLoadedLocked();
    auto it = std::find_if(entity->homes.begin(), entity->homes.end(), [&](const HomeData& h) {
      return h.idCountry == country && h.idHome == home;
    });
    if (it == entity->homes.end()) {
      engine::Log::Warningf("[HomeModel] No stored home {} of country {} to open section {} in",
                            home, country, section);
    } else if (std::find(it->sectionsAvailables.begin(), it->sectionsAvailables.end(), section) ==
               it->sectionsAvailables.end()) {
      it->sectionsAvailables.push_back(section);
      SaveLocked();
    }
  }
  if (callback) callback();
}

}  // namespace zg::_02_Scripts::GameManager::Model
