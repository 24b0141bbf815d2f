#include "home/world_map/desbloquearpais.h"

#include "data/data_manager.h"
#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "shell/game_manager.h"

namespace zg {

void Desbloquearpais::Start() {
  _button = GetComponent<engine::Button>();
  if (!_button) {
    engine::Log::Warningf("[Desbloquearpais] No button on '{}': country {} cannot be unlocked",
                          gameObject().name(), pais);
    return;
  }
  listener_ = _button->onClick.AddListener([this] { Unlock(); });
}

void Desbloquearpais::OnDestroy() {
  if (_button && listener_ >= 0) _button->onClick.RemoveListener(listener_);
  listener_ = -1;
}

void Desbloquearpais::Unlock() {
  auto* gm = _02_Scripts::GameManager::GameManager::Instance();
  auto& storage =
      gm != nullptr ? gm->getStorage() : _02_Scripts::GameManager::DataManager::Instance();
  storage.UnlockCountry(pais, [] {});
}

ZG_REGISTER_COMPONENT(Desbloquearpais);

}  // namespace zg
