#include "shell/curtain_manager.h"

#include <utility>

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "shell/sound_manager.h"

namespace zg {

using _02_Scripts::GameManager::SoundManager;

void CurtainManager::Awake() {
  if (!_controlAnimation) _controlAnimation = GetComponent<engine::Animator>();
  engine::DontDestroyOnLoad(&gameObject());
}

void CurtainManager::FadeIn(Action callback) {
  if (auto* sound = SoundManager::Instance()) sound->PlayEffect("closeCurtain");
  _callback = std::move(callback);
  request_.Start(_controlAnimation.get(), true);
}

void CurtainManager::FadeOut(Action callback) {
  if (auto* sound = SoundManager::Instance()) sound->PlayEffect("openCurtain");
  _callback = std::move(callback);
  request_.Start(_controlAnimation.get(), false);
}

void CurtainManager::FadeInComplete() {
  if (request_.Answers(true)) Complete();
}

void CurtainManager::FadeOutComplete() {
  if (request_.Answers(false)) Complete();
}

void CurtainManager::Update() {
  if (request_.Stalled(_controlAnimation.get())) Complete();
}

void CurtainManager::Complete() {
  request_.Clear();
  // Taken out first: the action usually asks for the next fade, which stores its own.
  if (auto callback = std::exchange(_callback, nullptr)) callback();
}

ZG_REGISTER_COMPONENT(CurtainManager);

}  // namespace zg
