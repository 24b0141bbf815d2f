#include "shell/fade_in_out_controller.h"

#include <utility>

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace zg {

namespace {
// The state each direction rests in once its fade is over (assets/animation/Fade.json).
constexpr const char* kShownState = "Shown";
constexpr const char* kHiddenState = "Hidden";
// Frames after a request before it may be taken as stalled: the animator has evaluated it at
// least once by then, whichever phase of the frame asked.
constexpr std::int64_t kStallFrames = 2;
}  // namespace

void FadeRequest::Start(engine::Animator* animator, bool fadeIn) {
  pending_ = true;
  fadeIn_ = fadeIn;
  frame_ = engine::Time::frameCount();
  if (animator != nullptr) animator->SetBool(kParameter, fadeIn);
}

bool FadeRequest::Stalled(const engine::Animator* animator) const {
  if (!pending_ || engine::Time::frameCount() < frame_ + kStallFrames) return false;
  if (animator == nullptr || !animator->isActiveAndEnabled() || !animator->controller) return true;
  // Resting where it was asked to go with the parameter still asking for it: the fade that
  // would have called back is not going to play.
  return animator->GetBool(kParameter) == fadeIn_ &&
         animator->GetCurrentAnimatorStateInfo().IsName(fadeIn_ ? kShownState : kHiddenState);
}

// ---------------------------------------------------------------------------------------------

void FadeInOutController::Awake() {
  if (!animator) animator = GetComponent<engine::Animator>();
}

void FadeInOutController::FadeIn(Action callback) {
  _callback = std::move(callback);
  request_.Start(animator.get(), true);
}

void FadeInOutController::FadeOut(Action callback) {
  _callback = std::move(callback);
  request_.Start(animator.get(), false);
}

void FadeInOutController::FadeInCompleted() {
  if (request_.Answers(true)) Complete();
}

void FadeInOutController::FadeOutCompleted() {
  if (request_.Answers(false)) Complete();
}

void FadeInOutController::Update() {
  if (request_.Stalled(animator.get())) Complete();
}

void FadeInOutController::Complete() {
  request_.Clear();
  // Taken out first: the action may ask for the next fade, which stores its own.
  if (auto callback = std::exchange(_callback, nullptr)) callback();
}

ZG_REGISTER_COMPONENT(FadeInOutController);

}  // namespace zg
