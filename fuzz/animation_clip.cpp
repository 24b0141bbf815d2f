// Animation clip files (assets/animation/clips/NAME.json) loaded by name, as a controller's state
// loads a clip it does not hold itself. A file that exists always gives a clip (empty, with its
// problems logged, when it is damaged); the clip is then sampled across its length on an object
// with a child for every path it names, so the sampler sees what the reader let through.
#include <array>
#include <cstdlib>

#include "animation_support.h"
#include "fuzz_support.h"
#include "platform/base/application.h"
#include "platform/core/engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zg::engine;
  Application::SetHeadless(true);
  zg::fuzz::ScratchAssets::Write("animation/clips", zg::fuzz::Text(data, size));
  AnimationClip::ClearCache();
  const AnimationClipPtr clip = AnimationClip::Load(zg::fuzz::ScratchAssets::kName);
  if (!clip) std::abort();
  {
    Engine engine;
    engine.drawingEnabled = false;
    GameObject* root = GameObject::Create("Animated");
    zg::fuzz::PathTree tree(*root);
    tree.AddClip(*clip);
    for (const float share : std::array{0.0f, 0.25f, 0.5f, 1.0f}) {
      clip->Sample(*root, clip->length * share);
    }
  }
  AnimationClip::ClearCache();
  return 0;
}
