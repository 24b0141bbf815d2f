// A drawn off-screen picture for a benchmark: the headless display drawing every frame into a
// WIDTH × HEIGHT picture, added to the engine, and the main camera looking at the world's origin
// from the front with the given orthographic half height.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/rendering/camera.h"
#include "platform/rendering/display.h"

namespace zg::bench {

// The camera, or null (the benchmark then skipped with an error) when there is no picture.
inline engine::GameObject* OpenPicture(benchmark::State& state, engine::Engine& engine,
                                       float halfHeight, int width = 1280, int height = 720) {
  engine::DisplayOptions options;
  options.headless = true;
  options.width = width;
  options.height = height;
  options.keepLastFrame = true;  // headless: draw every frame
  std::shared_ptr<engine::Display> display = engine::Display::Open(engine, options);
  if (!display) {
    state.SkipWithError("no off-screen picture");
    return nullptr;
  }
  engine.AddSystem(display);
  engine::GameObject* eye = engine::GameObject::Create("Main Camera");
  eye->set_tag("MainCamera");
  eye->transform().set_position({0, 0, -10});
  eye->AddComponent<engine::Camera>()->orthographicSize = halfHeight;
  return eye;
}

}  // namespace zg::bench
