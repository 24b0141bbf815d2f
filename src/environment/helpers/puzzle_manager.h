// Counts the steps of a puzzle. Each step is a PuzzleTriggeredAction that reports itself through
// ActivateTrigger when its trigger fires. Once every step has been taken (in list order when
// `ordered`; a step out of order starts the puzzle over), every action of `targets` is armed,
// once.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace zg::_02_Scripts::Environment::TriggeredAction {
class AbsTriggeredAction;
class PuzzleTriggeredAction;
}  // namespace zg::_02_Scripts::Environment::TriggeredAction

namespace zg::_02_Scripts::EventDriven {

class PuzzleManager : public engine::Component {
 public:
  using PuzzleTriggeredAction = Environment::TriggeredAction::PuzzleTriggeredAction;
  using AbsTriggeredAction = Environment::TriggeredAction::AbsTriggeredAction;

  bool ordered = false;  // steps must be taken in list order
  std::vector<engine::Ref<PuzzleTriggeredAction>> puzzleObjects;
  std::vector<engine::Ref<AbsTriggeredAction>> targets;  // armed when the puzzle is complete

  void Start() override;
  void Update() override;

  // A step of the puzzle was taken. Nothing once complete, nor for an action that is not one
  // of puzzleObjects.
  void ActivateTrigger(PuzzleTriggeredAction* trigger);

  // The state of the count (for tests and tools).
  int GetCurrentIndex() const { return currentIndex; }
  bool IsComplete() const { return complete; }
  const std::vector<bool>& GetActivatedObjects() const { return activatedObjects; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("ordered", &PuzzleManager::ordered);
    f.Field("puzzleObjects", &PuzzleManager::puzzleObjects);
    f.Field("targets", &PuzzleManager::targets);
  }

 private:
  std::vector<bool> activatedObjects;  // one flag per puzzle object
  int currentIndex = 0;                // the next step expected
  bool complete = false;
  bool _finished = false;  // the targets were armed
};

}  // namespace zg::_02_Scripts::EventDriven
