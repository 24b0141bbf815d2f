#include "shell/ui_manager.h"

#include "platform/component_registry.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace zg::_02_Scripts::GameManager {

void UIManager::Start() {
  engine::DontDestroyOnLoad(&gameObject());
}

// Deactivating the object ends its routines; the next request starts a fresh fade.
void UIManager::OnDisable() {
  curtainFade_ = {};
}

void UIManager::CloseCurtain(std::function<void()> callback) {
  curtainClosed_ = true;
  StoreCurtainCallback(std::move(callback));
}

void UIManager::OpenCurtain(std::function<void()> callback) {
  curtainClosed_ = false;
  StoreCurtainCallback(std::move(callback));
}

void UIManager::StoreCurtainCallback(std::function<void()> callback) {
  _curtainCallback = std::move(callback);
  if (curtainFade_) return;  // the running fade will pick up the new action
  curtainFade_ = StartCoroutine(CurtainFade());
  if (!curtainFade_) {
    // The object is inactive, so no routine can run: finish now rather than leave the scene
    // flow waiting forever behind a curtain nobody sees.
    auto pending = std::exchange(_curtainCallback, nullptr);
    if (pending) pending();
  }
}

engine::Routine UIManager::CurtainFade() {
  co_await engine::NextFrame{};
  curtainFade_ = {};
  auto pending = std::exchange(_curtainCallback, nullptr);
  if (pending) pending();
}

ZG_REGISTER_COMPONENT(UIManager);

}  // namespace zg::_02_Scripts::GameManager
