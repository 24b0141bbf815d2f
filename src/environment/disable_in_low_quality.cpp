#include "environment/disable_in_low_quality.h"

#include "common/event_manager.h"
#include "platform/core/component_registry.h"
#include "shell/game_manager.h"

namespace zg::_02_Scripts::Environment {

using General::EventName;

void DisableInLowQuality::Start() {
  GetQuality();
  // The owner keeps a raise after this component's scene has gone from reaching it.
  EventManager::AddListener(
      EventName::changeQuality, [this](bool) { GetQuality(); }, engine::Ref<engine::Object>(this));
}

void DisableInLowQuality::GetQuality() {
  const GameManager::GameManager* gm = GameManager::GameManager::Instance();
  if (gm == nullptr) return;
  UpdateList(gm->isHighQuality);
}

void DisableInLowQuality::UpdateList(bool value) {
  for (const engine::Ref<engine::GameObject>& object : onlyInHighQuality) {
    if (object) object->SetActive(value);
  }
}

ZG_REGISTER_COMPONENT(DisableInLowQuality);

}  // namespace zg::_02_Scripts::Environment
