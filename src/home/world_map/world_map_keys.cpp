#include "home/world_map/world_map_keys.h"

#include <cmath>

#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/interface/event_system.h"
#include "platform/interface/ui_widgets.h"
#include "shell/ui_manager.h"

namespace zg {

bool WorldMapKeys::DialogShown() {
  auto* ui = _02_Scripts::GameManager::UIManager::Instance();
  if (ui == nullptr) return false;
  const engine::GameObject* confirm = ui->confirmDialog();
  const engine::GameObject* alert = ui->alertDialog();
  return (confirm != nullptr && confirm->activeInHierarchy()) ||
         (alert != nullptr && alert->activeInHierarchy());
}

void WorldMapKeys::Update() {
  if (DialogShown()) return;
  if (auto* ui = _02_Scripts::GameManager::UIManager::Instance(); ui && ui->IsCurtainClosed()) {
    return;
  }
  const float axis = engine::Input::GetAxis("Horizontal");
  if (std::abs(axis) < kRelease) {
    held_ = false;
  } else if (!held_ && std::abs(axis) >= kPress) {
    held_ = true;
    if (band) {
      axis > 0.0f ? band->RightButtonPressed() : band->LeftButtonPressed();
    } else if (map) {
      axis > 0.0f ? map->NextPoint() : map->PreviousPoint();
    }
  }
  if (engine::Input::GetButtonDown("Action") && card) card->OnImageClick();
  if (engine::Input::GetButtonDown("Cancel") && map) map->BackButtonPressed();
}

void WorldMapKeys::LateUpdate() {
  // The interface's arrow-key navigation selects a control (the first one there is, when none
  // is); on the map the keys are ours, so no selection is kept while no dialog waits.
  if (!DialogShown() && engine::EventSystem::selected() != nullptr) {
    engine::EventSystem::SetSelected(nullptr);
  }
}

ZG_REGISTER_COMPONENT(WorldMapKeys);

}  // namespace zg
