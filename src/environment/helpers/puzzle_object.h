// A piece of a puzzle as level designers mark it: the manager it belongs to and whether it is
// taken. The counting itself is done by the PuzzleTriggeredAction steps and the PuzzleManager.
#pragma once

#include "environment/helpers/puzzle_manager.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace zg::_02_Scripts::EventDriven {

class PuzzleObject : public engine::Component {
 public:
  engine::Ref<PuzzleManager> puzzleManager;
  bool isActive = false;

  void SetStatus(bool status) { isActive = status; }
  // Kept for content that calls it; a piece does nothing by itself.
  void Activate() {}

  template <class F>
  static void Reflect(F& f) {
    f.Field("puzzleManager", &PuzzleObject::puzzleManager);
    f.Field("isActive", &PuzzleObject::isActive);
    f.Method("SetStatus", &PuzzleObject::SetStatus);
    f.Method("Activate", &PuzzleObject::Activate);
  }
};

}  // namespace zg::_02_Scripts::EventDriven
