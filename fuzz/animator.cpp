// Animator controller files (assets/animation/NAME.json, with the clips they hold) loaded by
// name, as an Animator's controller field loads them. A file that exists always gives a
// controller (empty, with its problems logged, when it is damaged); the controller then runs on
// an Animator for a few frames on an object with a child for every path its clips name: every
// parameter set, every state played, so the animator sees what the reader let through.
#include <algorithm>
#include <cstdlib>

#include "animation_support.h"
#include "fuzz_support.h"
#include "platform/animation/animator.h"
#include "platform/base/application.h"
#include "platform/core/engine.h"

namespace {

constexpr std::size_t kMaxStatesPlayed = 16;
constexpr float kFrame = 1.0f / 30.0f;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zg::engine;
  Application::SetHeadless(true);
  zg::fuzz::ScratchAssets::Write("animation", zg::fuzz::Text(data, size));
  AnimatorController::ClearCache();
  AnimationClip::ClearCache();
  const AnimatorControllerPtr controller = AnimatorController::Load(zg::fuzz::ScratchAssets::kName);
  if (!controller) std::abort();
  if (controller->empty() != (controller->defaultState() < 0)) std::abort();
  {
    Engine engine;
    engine.drawingEnabled = false;
    GameObject* root = GameObject::Create("Animated");
    zg::fuzz::PathTree tree(*root);
    for (const AnimatorState& state : controller->states()) {
      if (state.clip) tree.AddClip(*state.clip);
    }
    auto* animator = root->AddComponent<Animator>();
    animator->controller = controller;
    engine.Frame(kFrame);
    for (const AnimatorParameter& parameter : controller->parameters()) {
      switch (parameter.type) {
        case AnimatorParameterType::Float:
          animator->SetFloat(parameter.hash, 1.0f);
          break;
        case AnimatorParameterType::Int:
          animator->SetInteger(parameter.hash, 1);
          break;
        case AnimatorParameterType::Bool:
          animator->SetBool(parameter.hash, !parameter.defaultBool);
          break;
        case AnimatorParameterType::Trigger:
          animator->SetTrigger(parameter.hash);
          break;
      }
      engine.Frame(kFrame);
    }
    const std::size_t played = std::min(controller->states().size(), kMaxStatesPlayed);
    for (std::size_t i = 0; i < played; ++i) {
      animator->Play(controller->states()[i].hash, 0.5f);
      engine.Frame(kFrame);
      engine.Frame(1.0f);
    }
    animator->Rebind();
    engine.Frame(kFrame);
  }
  AnimatorController::ClearCache();
  return 0;
}
