// Picture tests draw into a headless display and read its last frame back. These make the
// display (added to the engine as a system, so it draws at the end of each frame) and the main
// camera the world renderer draws through.
#pragma once

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/rendering/camera.h"
#include "platform/rendering/display.h"

namespace zg::testing {

// Null when the display cannot be opened.
inline std::shared_ptr<engine::Display> OpenPictureDisplay(engine::Engine& engine, int width,
                                                           int height) {
  auto display = engine::Display::Open(
      engine, {.headless = true, .width = width, .height = height, .keepLastFrame = true});
  if (display) engine.AddSystem(display);
  return display;
}

inline engine::Camera* CreateMainCamera(const engine::Vector3& position = {0, 0, -10}) {
  engine::GameObject* eye = engine::GameObject::Create("Main Camera");
  eye->set_tag("MainCamera");
  eye->transform().set_position(position);
  return eye->AddComponent<engine::Camera>();
}

}  // namespace zg::testing
