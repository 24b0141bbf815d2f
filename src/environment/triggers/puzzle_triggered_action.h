// A step of a puzzle: when its trigger arms it, it reports itself to its puzzle manager once.
// The manager marks it active through SetStatus(true), and may reset it with SetStatus(false)
// when the puzzle starts over; an active step reports nothing more.
#pragma once

#include "environment/triggers/abs_triggered_action.h"
#include "platform/core/object.h"

namespace zg::_02_Scripts::EventDriven {
class PuzzleManager;
}  // namespace zg::_02_Scripts::EventDriven

namespace zg::_02_Scripts::Environment::TriggeredAction {

class PuzzleTriggeredAction : public AbsTriggeredAction {
 public:
  engine::Ref<EventDriven::PuzzleManager> puzzleManager;
  bool isActive = false;

  void SetStatus(bool status) { isActive = status; }

  template <class F>
  static void Reflect(F& f) {
    AbsTriggeredAction::Reflect(f);
    f.Field("puzzleManager", &PuzzleTriggeredAction::puzzleManager);
    f.Field("isActive", &PuzzleTriggeredAction::isActive);
  }

 protected:
  void ExecuteAction() override;
};

}  // namespace zg::_02_Scripts::Environment::TriggeredAction
