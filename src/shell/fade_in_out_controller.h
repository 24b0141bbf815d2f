// The panels' shared fade, and FadeInOutController, the plainest panel that uses it.
//
// Every animated screen (the curtain, the dialogs, the home's pre-game panel, the level
// summary) runs an animation controller with the bool parameter "FadeIn": true fades the panel
// in, false fades it out (assets/animation/Fade*.json). An animation event at the end of each
// fade calls the component's completion operation, which runs the one action stored with the
// request: a second request made before the first completed replaces its action.
//
// FadeRequest is the bookkeeping the components share. Besides setting the parameter it notices
// a request the animation can never answer: a fade-in asked of a panel already shown (or a
// fade-out of one already hidden) plays nothing, so no event would come and the caller would
// wait forever (a scene change stuck behind the curtain). Such a request completes two frames
// later; so does one made without an animator to run it.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/animation/animator.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace zg {

class FadeRequest {
 public:
  // The animation parameter of the protocol.
  static constexpr const char* kParameter = "FadeIn";

  // Sets "FadeIn" to fadeIn on the animator (if any) and remembers the request.
  void Start(engine::Animator* animator, bool fadeIn);
  // True when a request is waiting that the animation will not answer (see above). The owner
  // checks it every frame and then completes as the animation event would have.
  bool Stalled(const engine::Animator* animator) const;
  // Whether the end of a fade in this direction answers the waiting request. The end of a
  // fade-in that a fade-out request has overtaken (asked for in the same frame the fade-in
  // reached its end) does not: the fade-out still plays and answers with its own end.
  bool Answers(bool fadeIn) const { return pending_ && fadeIn_ == fadeIn; }
  // The request was answered (by the animation event or as stalled).
  void Clear() { pending_ = false; }
  bool pending() const { return pending_; }
  bool fadeIn() const { return fadeIn_; }

 private:
  bool pending_ = false;
  bool fadeIn_ = false;
  std::int64_t frame_ = 0;
};

class FadeInOutController : public engine::Component {
 public:
  using Action = std::function<void()>;

  // Set in the scene: the panel's animator (default: the one on this object). Its events call
  // FadeInCompleted and FadeOutCompleted on this object, so it sits here.
  engine::Ref<engine::Animator> animator;

  // Store the action and fade in / out.
  void FadeIn(Action callback);
  void FadeOut(Action callback);
  // The animation events: run the stored action, if one is set.
  void FadeInCompleted();
  void FadeOutCompleted();

  void Awake() override;
  void Update() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("animator", &FadeInOutController::animator);
    f.Method("FadeInCompleted", &FadeInOutController::FadeInCompleted);
    f.Method("FadeOutCompleted", &FadeInOutController::FadeOutCompleted);
  }

 private:
  void Complete();

  Action _callback;
  FadeRequest request_;
};

}  // namespace zg
