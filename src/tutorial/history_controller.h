// HistoryController: the story panel that opens the introduction level. Its play button plays
// the "buttonPlay" effect and runs the finished callback (the tutorial controller's Init, which
// closes the panel and lets the dog go).
#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/interface/ui_widgets.h"

namespace zg {

class HistoryController : public engine::Component {
 public:
  engine::Ref<engine::Button> play;  // scene: the play button

  void Start() override;
  void OnDestroy() override;

  void SetFinishedCallback(std::function<void()> action) { finishedCallback = std::move(action); }

  // What the play button does; listed so that content can call it as well.
  void Play();

  template <class F>
  static void Reflect(F& f) {
    f.Field("play", &HistoryController::play);
    f.Method("Play", &HistoryController::Play);
  }

 private:
  std::function<void()> finishedCallback;
  int playListener = 0;
};

}  // namespace zg
