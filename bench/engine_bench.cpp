// Frame cost of the engine core, and the cost of loading a large scene file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"

namespace zg::engine {
namespace {

class Spinner : public Component {
 public:
  float speed = 90.0f;
  float angle = 0.0f;
  void Update() override {
    angle += speed * Time::deltaTime();
    if (angle > 360.0f) angle -= 360.0f;
  }
  template <class F>
  static void Reflect(F& f) {
    f.Field("speed", &Spinner::speed);
  }
};
ZG_REGISTER_COMPONENT(Spinner);

void BM_FrameWith5000UpdatingObjects(benchmark::State& state) {
  Log::SetConsole(false);
  Engine engine;
  engine.drawingEnabled = false;
  for (int i = 0; i < 5000; ++i) {
    GameObject* go = GameObject::Create("spinner");
    go->transform().set_position({static_cast<float>(i), 0, 0});
    go->AddComponent<Spinner>();
  }
  engine.Frame(1.0f / 30.0f);  // Starts
  for (auto _ : state) engine.Frame(1.0f / 30.0f);
  state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_FrameWith5000UpdatingObjects)->Unit(benchmark::kMicrosecond);

void BM_LoadSceneFileOf2000Objects(benchmark::State& state) {
  Log::SetConsole(false);
  const auto dir = std::filesystem::temp_directory_path() / "zg-bench-assets";
  std::filesystem::create_directories(dir / "scenes");
  {
    Json objects = Json::array();
    for (int i = 0; i < 2000; ++i) {
      Json o = {{"id", i + 1},
                {"name", "object " + std::to_string(i)},
                {"position", {{"x", i * 0.5}, {"y", (i % 7) * 1.0}}},
                {"components", Json::array({{{"type", "Spinner"}, {"fields", {{"speed", i}}}}})}};
      if (i % 4 != 0) o["parent"] = i - (i % 4) + 1;
      objects.push_back(o);
    }
    std::ofstream(dir / "scenes" / "Big.json") << Json{{"objects", objects}}.dump(1);
  }
  const auto previous = Assets::Root();
  Assets::SetRoot(dir);
  Engine engine;
  engine.drawingEnabled = false;
  for (auto _ : state) {
    SceneManager::LoadSceneAsync("Big");
    engine.Frame(0.0f);
  }
  Assets::SetRoot(previous);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadSceneFileOf2000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zg::engine
