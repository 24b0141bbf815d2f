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
  const engine::Ref<MainLoopManager> self(this);
  if (returnToHome) {
    returnToHome->onClick.AddListener([self] {
      if (self) self->SelectCountry();
    });
  }
  // The home gave the sound manager's main source its country's music: the camp has the menu
  // music back.
  if (auto* sound = SoundManager::Instance()) sound->SetMainClip(sound->mainClip);
  if (InPreGame()) {
    if (preGamePanel) preGamePanel->SetActive(true);
  } else {
    if (preGamePanel) preGamePanel->SetActive(false);
    PlayCampAudio();
  }
  if (configButton && _menuManager) {
    _menuManager->SetShowMenuButton(configButton.get());
    _menuManager.component()->gameObject().SetActive(true);
  }
  if (runner) {
    runner->onClick.AddListener([self] {
      if (self) self->GoRun();
    });
  }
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

void MainLoopManager::StartCampMovement() {
  if (campDog) campDog->StartMovement();
}

void MainLoopManager::PlayCampAudio() {
  if (engine::AudioSource* source = campAudioSource.get();
      source != nullptr && !source->isPlaying())
    source->Play();
}

ZG_REGISTER_COMPONENT(MainLoopManager);

}  // namespace zg
