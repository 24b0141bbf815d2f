#include "shell/main_loop_manager.h"

#include "platform/core/component_registry.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"

namespace zg {

using _02_Scripts::GameManager::GameManager;
using _02_Scripts::GameManager::SoundManager;

namespace {
void PlayEffect(const char* name) {
  if (auto* sound = SoundManager::Instance()) sound->PlayEffect(name);
}
}  // namespace

bool MainLoopManager::InPreGame() {
  const GameManager* gm = GameManager::Instance();
  return gm != nullptr && gm->GetState() == _02_Scripts::General::Gamestate::PREGAME;
}

void MainLoopManager::Awake() {
  // The buttons are bound to SelectCountry and GoRun in the content once buttons exist.
  if (InPreGame()) {
    if (preGamePanel) preGamePanel->SetActive(true);
  } else {
    if (preGamePanel) preGamePanel->SetActive(false);
    PlayCampAudio();
  }
  if (configButton && _menuManager) _menuManager->SetActive(true);
}

void MainLoopManager::Start() {
  if (!InPreGame()) StartCampMovement();
}

void MainLoopManager::GoRun() {
  PlayEffect("buttonNav");
  if (auto* gm = GameManager::Instance()) gm->LoadRunner();
}

void MainLoopManager::SelectCountry() {
  PlayEffect("buttonNav");
  if (auto* gm = GameManager::Instance()) gm->LoadCurrentHome(true);
}

void MainLoopManager::GoHome() {
  PlayEffect("buttonNav");
  PlayEffect("buttonPlay");
  if (preGamePanel) preGamePanel->SetActive(false);
  StartCampMovement();
  PlayCampAudio();
}

void MainLoopManager::StartCampMovement() {}

void MainLoopManager::PlayCampAudio() {}

ZG_REGISTER_COMPONENT(MainLoopManager);

}  // namespace zg
