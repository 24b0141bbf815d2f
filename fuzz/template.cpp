// Object templates (assets/templates/NAME.json) loaded by name and built as an instance in a
// scene of a headless engine, as a scene file's "template" entry builds one, with the game's
// components registered and the shipped templates and content at hand. A template file that
// cannot be read is refused with its problem logged; one that is read either builds or names
// every problem. The objects are then discarded unactivated, so no game code runs on them and
// nothing carries over to the next input.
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
  zg::fuzz::ScratchAssets::Write("templates", zg::fuzz::Text(data, size));
  // Forgets the last input's template, read or refused, and keeps the shipped ones cached.
  const std::string name(zg::fuzz::ScratchAssets::kName);
  Assets::RegisterTemplate(name, Json::object());
  Assets::UnregisterTemplate(name);
  if (Assets::Template(name) == nullptr) return 0;
  {
    Engine engine;
    engine.drawingEnabled = false;
    Scene& scene = engine.CreateScene("Fuzz");
    scene.set_building(true);
    const Json instance = {
        {"objects", Json::array({{{"id", 1}, {"name", "Instance"}, {"template", name}}})}};
    std::vector<GameObject*> created;
    std::vector<std::string> errors;
    const bool built = BuildObjects(instance, "fuzz", scene, nullptr, created, errors);
    scene.set_building(false);
    if (built != errors.empty()) std::abort();
    std::vector<GameObject*> objects;
    for (const auto& object : scene.objects()) objects.push_back(object.get());
    engine.DiscardUnactivated(objects);
  }
  return 0;
}
