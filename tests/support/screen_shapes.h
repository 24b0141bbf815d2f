// The phone and tablet shapes the game is laid out for, and checks on a laid-out screen: named
// widgets inside the picture and clear of each other, and round shapes still round.
//
// The picture is a headless display of the shape (nothing is drawn: the layout is computed from
// the display's size); the names are objects' names, found in the loaded scenes and among the
// survivors.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/interface/rect_transform.h"
#include "platform/interface/ui_graphics.h"
#include "platform/rendering/display.h"

namespace zg::testing {

struct ScreenShape {
  int width;
  int height;
  std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

inline const std::vector<ScreenShape>& ScreenShapes() {
  static const std::vector<ScreenShape> shapes = {{1280, 720},  {1920, 1080}, {2340, 1080},
                                                  {2400, 1080}, {1080, 1920}, {2048, 1536}};
  return shapes;
}

// A headless picture of the shape, as the engine's display. Nothing is drawn unless asked.
inline std::shared_ptr<engine::Display> OpenScreen(engine::Engine& engine, ScreenShape shape) {
  auto display = engine::Display::Open(
      engine, {.headless = true, .width = shape.width, .height = shape.height});
  if (display) engine.AddSystem(display);
  return display;
}

inline engine::GameObject* FindActive(engine::Engine& engine, const std::string& name) {
  auto search = [&name](engine::Scene& scene) -> engine::GameObject* {
    for (const auto& object : scene.objects()) {
      if (object && object->name() == name && object->activeInHierarchy() &&
          !object->destroyPending()) {
        return object.get();
      }
    }
    return nullptr;
  };
  for (const auto& scene : engine.scenes()) {
    if (engine::GameObject* found = search(*scene)) return found;
  }
  return search(engine.persistentScene());
}

// The widget's rectangle on the screen in pixels; a failure (and an empty rectangle) when it is
// not shown.
inline engine::Rect ScreenRectOf(engine::Engine& engine, const std::string& name) {
  engine::GameObject* object = FindActive(engine, name);
  const auto* rect = object != nullptr ? object->GetComponent<engine::RectTransform>() : nullptr;
  const auto screen = rect != nullptr ? rect->ScreenRect() : std::nullopt;
  if (!screen) {
    ADD_FAILURE() << "'" << name << "' is not shown in a canvas";
    return {};
  }
  return *screen;
}

inline bool Inside(const engine::Rect& r, const engine::Rect& area) {
  constexpr float kSlack = 0.5f;  // rounding
  return r.x >= area.x - kSlack && r.y >= area.y - kSlack &&
         r.x + r.width <= area.x + area.width + kSlack &&
         r.y + r.height <= area.y + area.height + kSlack;
}

inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  const engine::Rect i = engine::Intersect(a, b);
  return i.width > 0.5f && i.height > 0.5f;
}

// Each named widget is shown, lies inside the picture and overlaps none of the others.
inline void ExpectInsideAndApart(engine::Engine& engine, ScreenShape shape,
                                 const std::vector<std::string>& names) {
  const engine::Rect screen{0.0f, 0.0f, static_cast<float>(shape.width),
                            static_cast<float>(shape.height)};
  std::vector<engine::Rect> rects;
  for (const auto& name : names) {
    rects.push_back(ScreenRectOf(engine, name));
    EXPECT_TRUE(Inside(rects.back(), screen))
        << shape.name() << ": '" << name << "' at " << rects.back().x << ", " << rects.back().y
        << " " << rects.back().width << " x " << rects.back().height << " is off the screen";
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    for (std::size_t j = i + 1; j < names.size(); ++j) {
      EXPECT_FALSE(Overlap(rects[i], rects[j]))
          << shape.name() << ": '" << names[i] << "' overlaps '" << names[j] << "'";
    }
  }
}

// Width over height of every shown "Circle" and "Ring" image, by its path: what a round shape
// looks like on this screen.
inline std::map<std::string, float> RoundShapes(engine::Engine& engine) {
  std::map<std::string, float> out;
  auto collect = [&out](engine::Scene& scene) {
    for (const auto& object : scene.objects()) {
      if (!object || !object->activeInHierarchy()) continue;
      const auto* image = object->GetComponent<engine::Image>();
      const auto* rect = object->GetComponent<engine::RectTransform>();
      if (image == nullptr || rect == nullptr) continue;
      if (image->sprite != "Circle" && image->sprite != "Ring") continue;
      const auto screen = rect->ScreenRect();
      if (screen && screen->height > 0.0f) {
        out[engine::HierarchyPath(*object)] = screen->width / screen->height;
      }
    }
  };
  for (const auto& scene : engine.scenes()) collect(*scene);
  collect(engine.persistentScene());
  return out;
}

// The round shapes of this screen have the shape they have on the first one (`reference`,
// filled on the first call).
inline void ExpectShapesKept(engine::Engine& engine, ScreenShape shape,
                             std::map<std::string, float>& reference) {
  const auto now = RoundShapes(engine);
  if (reference.empty()) {
    reference = now;
    return;
  }
  for (const auto& [path, aspect] : now) {
    const auto it = reference.find(path);
    if (it == reference.end()) continue;
    EXPECT_NEAR(aspect, it->second, 0.02f * it->second)
        << shape.name() << ": '" << path << "' changed its shape";
  }
}

}  // namespace zg::testing
