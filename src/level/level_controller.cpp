#include "level/level_controller.h"

#include <algorithm>

#include "common/pref_keys.h"
#include "data/data_manager.h"
#include "level/gui/level_gui_controller.h"
#include "level/i_power_ups_selector.h"
#include "level/summary/summary_controller.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/core/component_registry.h"
#include "shell/game_manager.h"

namespace zg {

namespace {

using _02_Scripts::GameManager::GameManager;

bool IsBalloonKey(const std::string& key) {
  return key == "airBalloon_1" || key == "airBalloon_2" || key == "airBalloon_3";
}

}  // namespace

void LevelController::InitGame() {
  if (engine::GameObject* panel = _powerUpSelector.get()) {
    if (auto* chooser = panel->GetComponent<IPowerUpsSelector>()) {
      _powerUpsController = chooser;
      powerUpsComponent_ = dynamic_cast<engine::Component*>(chooser);
    } else {
      engine::Log::Warningf("[LevelController] '{}' has no power-up chooser on it", panel->name());
    }
    panel->SetActive(false);
  }
  const engine::Ref<AbsLevelControllerBase> self(this);
  if (LevelGUIController* hud = levelGuiController.get()) {
    hud->SetButtonPowerUpEvent([self] {
      if (self) self->OpenPowerUp();
    });
    // Without a chooser the button would do nothing: it is not shown.
    if (_powerUpsController == nullptr && hud->showPowerUps) {
      hud->showPowerUps->gameObject().SetActive(false);
    }
  }
  if (GameManager* gm = GameManager::Instance()) userData = gm->GetDataLevel();
  _balloon = 0;
  if (userData) {
    _balloon = static_cast<std::int32_t>(std::count_if(
        userData->eventsTriggered.begin(), userData->eventsTriggered.end(), IsBalloonKey));
  }
  UpdateCollectables();
}

void LevelController::StartGame() {
  if (SummaryController* summary = summaryController.get()) {
    if (!summary->gameObject().activeSelf()) summary->gameObject().SetActive(true);
  }
  if (userData && userData->stars.empty()) userData->stars = {0, 0, 0};
  _balloonRequired = static_cast<std::int32_t>(_mapCollectibleBehaviour.size());
  if (LevelGUIController* hud = levelGuiController.get()) {
    hud->SetBalloonRequirement(_balloonRequired);
  }
  static const std::vector<std::string> kNone;
  const std::vector<std::string>& taken = userData ? userData->eventsTriggered : kNone;
  for (const auto& placement : _mapCollectibleBehaviour) {
    if (!placement.collectibleBehaviour) {
      engine::Log::Warningf(
          "[LevelController] The balloon placement '{}' of '{}' has no collectible", placement.key,
          gameObject().name());
      continue;
    }
    placement.Apply(taken);
  }
}

void LevelController::processRememberGameEvents(EventLevel e, const std::string& key) {
  if (CountRememberedPickUp(e) || e != EventLevel::HotAirBalloonCollected) return;
  // A balloon reports only with its key. It is stored with the level so that it stays taken,
  // and counted here the first time, so that the balloon taken in this play counts for the
  // mission, the HUD and the player's total as the remembered ones do.
  const bool known =
      userData && std::find(userData->eventsTriggered.begin(), userData->eventsTriggered.end(),
                            key) != userData->eventsTriggered.end();
  if (known) return;
  if (userData && dm != nullptr) {
    GameManager* gm = GameManager::Instance();
    dm->RegisterEventTriggered(gm != nullptr ? gm->CurrentSection() : 0, userData->idLevel, key);
    userData->eventsTriggered.push_back(key);
  }
  AddBalloon();
}

void LevelController::GameOverRule() {
  SetLabelGameOver();
  LevelSummary();
}

void LevelController::ShowAdsComplete() {
  if (_knockable) _knockable->SetImmune(true);
}

void LevelController::finishScript() {
  if (engine::PlayerPrefs::GetInt(PrefKeys::TAKE_HEART, 0) > 0 &&
      GameManager::Instance() != nullptr) {
    ChargeEnergy(dm);
  }
}

ZG_REGISTER_COMPONENT(LevelController);

}  // namespace zg
