#include "home/home/home_actions.h"

#include <functional>
#include <string>

#include "common/global_settings.h"
#include "data/score_manager.h"
#include "platform/core/component_registry.h"
#include "shell/sound_manager.h"
#include "shell/ui_manager.h"

namespace zg {

using _02_Scripts::GameManager::GlobalSettings;
using _02_Scripts::GameManager::ScoreManager;
using _02_Scripts::GameManager::SoundManager;
using _02_Scripts::GameManager::UIManager;

namespace {

void Bind(const engine::Ref<engine::Button>& button, std::function<void()> action) {
  if (!button) return;
  button->onClick.AddListener([action = std::move(action)] {
    if (auto* sound = SoundManager::Instance()) sound->PlayEffect("buttonNav");
    action();
  });
}

void Market(const std::string& page) {
  auto* ui = UIManager::Instance();
  if (ui == nullptr) return;
  if (page.empty()) {
    ui->ShowMarket();
  } else {
    ui->ShowMarket(page);
  }
}

}  // namespace

void HomeActions::Start() {
  (void)_unusedFlag;
  (void)_unusedCounter;
  Bind(BuyBones, [] { Market("Bones"); });
  Bind(BuyCoins, [] { Market("Coins"); });
  Bind(BuyMagnet, [] { Market("PowerUps"); });
  Bind(OpenMarket, [] { Market(""); });
  Bind(ShowAdEnergy, [] {
    auto* ui = UIManager::Instance();
    if (ui == nullptr) return;
    ui->ShowAd(
        GlobalSettings::PLACEMENT_ENERGY,
        [] {
          if (auto* score = ScoreManager::Instance()) score->AddGixo(1, [](const auto&) {});
        },
        [] {}, [] {});
  });
}

ZG_REGISTER_COMPONENT(HomeActions);

}  // namespace zg
