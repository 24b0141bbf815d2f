#include "level/level_controller_tutorial.h"

#include "environment/collectibles/collectible_behaviour.h"
#include "level/abs_level_controller_sound.h"
#include "level/gui/level_gui_controller.h"
#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "player/knockable.h"

namespace zg {

void LevelControllerTutorial::InitGame() {
  UpdateCollectables();
}

void LevelControllerTutorial::StartGame() {
  // The balloon counter counts the introduction's own balloons, as a story level's does.
  _balloonRequired = 0;
  if (engine::Scene* scene = gameObject().scene()) {
    for (engine::GameObject* root : scene->GetRootGameObjects()) {
      for (const auto* pickUp :
           root->GetComponentsInChildren<_02_Scripts::Collectibles::CollectibleBehaviour>(true)) {
        if (pickUp->eventName == EventLevel::HotAirBalloonCollected) ++_balloonRequired;
      }
    }
  }
  if (LevelGUIController* hud = levelGuiController.get()) {
    hud->SetBalloonRequirement(_balloonRequired);
  }
}

void LevelControllerTutorial::processRememberGameEvents(EventLevel e, const std::string&) {
  if (CountRememberedPickUp(e)) return;
  if (e == EventLevel::CollectCoin) AddCoin();
  // The introduction's balloon counts on its HUD; it is a lesson, not one of the world's
  // balloons, so the player's total of balloons stays as it was.
  if (e == EventLevel::HotAirBalloonCollected) {
    _balloon += 1;
    level_controller_sound::PlayEffect("HUD_AddPuzzle");
    UpdateCollectables();
  }
}

void LevelControllerTutorial::GameOverRule() {
  // No game-over panel in the introduction: a new player gets a fresh set of hearts after a
  // short pause (the game over has stopped time and muted the effects meanwhile).
  if (refilling_) return;
  refilling_ = true;
  engine::Log::Info("[LevelControllerTutorial] Out of hearts: a fresh set follows");
  StartCoroutine(RefillAfterPause());
}

engine::Routine LevelControllerTutorial::RefillAfterPause() {
  co_await engine::WaitForSecondsRealtime{kRefillPause};
  refilling_ = false;
  ResumePlay();
  StaminaReset();
  if (_knockable) _knockable->SetImmune(true);
}

ZG_REGISTER_COMPONENT(LevelControllerTutorial);

}  // namespace zg
