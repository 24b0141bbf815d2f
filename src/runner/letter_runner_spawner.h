// A letter place on the runner's track. It shows only the next title letter the player needs,
// in the order G, I, X, O, and hides itself once all four are taken; the level controller calls
// it again whenever a letter is collected, and the generator each time its section is placed.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace zg::_02_Scripts::Runner {

class RunnerLevelController;

class LetterRunnerSpawner : public engine::Component {
 public:
  engine::Ref<engine::GameObject> letterG;
  engine::Ref<engine::GameObject> letterI;
  engine::Ref<engine::GameObject> letterX;
  engine::Ref<engine::GameObject> letterO;

  // Keeps the first controller given and registers with it; later calls change nothing.
  void SetRunnerLevelController(RunnerLevelController* controller);
  void resetElement();
  void OnDestroy() override;

  RunnerLevelController* controller() const { return _runnerLevelController.get(); }

  template <class F>
  static void Reflect(F& f) {
    f.Field("letterG", &LetterRunnerSpawner::letterG);
    f.Field("letterI", &LetterRunnerSpawner::letterI);
    f.Field("letterX", &LetterRunnerSpawner::letterX);
    f.Field("letterO", &LetterRunnerSpawner::letterO);
    f.Method("resetElement", &LetterRunnerSpawner::resetElement);
  }

 private:
  engine::Ref<RunnerLevelController> _runnerLevelController;
};

}  // namespace zg::_02_Scripts::Runner
