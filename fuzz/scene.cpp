// Scene files through the scene loader: the text is written as a scene file and built into a
// scene of a headless engine, as a scene load builds it, with the game's components registered
// and the shipped templates at hand. The load either builds the scene or names every problem;
// the objects are then discarded unactivated, so no game code runs on them and nothing carries
// over to the next input.
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/base/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zg::engine;
  Application::SetHeadless(true);
  const auto file = zg::fuzz::Scratch::Write("scene.json", zg::fuzz::Text(data, size));
  {
    Engine engine;
    engine.drawingEnabled = false;
    Scene& scene = engine.CreateScene("Fuzz");
    scene.set_building(true);
    std::vector<std::string> errors;
    const bool built = LoadSceneFile(file, scene, errors);
    scene.set_building(false);
    if (built != errors.empty()) std::abort();
    std::vector<GameObject*> objects;
    for (const auto& object : scene.objects()) objects.push_back(object.get());
    engine.DiscardUnactivated(objects);
  }
  zg::fuzz::Scratch::Reset();
  return 0;
}
