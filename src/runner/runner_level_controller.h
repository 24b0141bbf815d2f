// The runner's level controller. So far it holds what the track asks of it: the four letter
// flags and the letter spawners that follow them (the next letter offered is the one after the
// last taken, in the order G, I, X, O). The run itself (score, bonus, magnet, continue) joins it
// with the runner's game flow.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace zg::_02_Scripts::Runner {

class LetterRunnerSpawner;
class RunnerLevelCreator;

class RunnerLevelController : public engine::Component {
 public:
  engine::Ref<RunnerLevelCreator> runnerLevelCreator;
  bool _hasLetterG = false;
  bool _hasLetterI = false;
  bool _hasLetterX = false;
  bool _hasLetterO = false;

  // "O", "X", "I" or "G" for the furthest letter taken, or "" for none.
  std::string GetLastLetter() const;
  // Lists a spawner to be refreshed when the letters change (once per spawner).
  void NotifyLetter(LetterRunnerSpawner& spawner);
  void DeleteNotifyLetter(LetterRunnerSpawner& spawner);
  // Refreshes every listed spawner, in the order they were listed.
  void TriggerNotifyLetter();
  std::size_t letterListenerCount() const { return letterEvents.size(); }

  template <class F>
  static void Reflect(F& f) {
    f.Field("runnerLevelCreator", &RunnerLevelController::runnerLevelCreator);
  }

 private:
  std::vector<engine::Ref<LetterRunnerSpawner>> letterEvents;
};

}  // namespace zg::_02_Scripts::Runner
