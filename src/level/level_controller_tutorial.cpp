#include "level/level_controller_tutorial.h"

#include "level/gui/level_gui_controller.h"
#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "player/knockable.h"

namespace zg {

void LevelControllerTutorial::InitGame() {
  UpdateCollectables();
}

void LevelControllerTutorial::StartGame() {
  if (LevelGUIController* hud = levelGuiController.get()) hud->SetBalloonRequirement(0);
}

void LevelControllerTutorial::processRememberGameEvents(EventLevel e, const std::string&) {
  if (CountRememberedPickUp(e)) return;
  if (e == EventLevel::CollectCoin) AddCoin();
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
