// InterfaceSystem: the engine system that lays out, draws and feeds the canvases.
//
// It is made on first use (a canvas being enabled, or InterfaceSystem::Of) and appended to the
// engine's systems, after the world renderer, which it makes sure exists first: the interface is
// drawn over the world. When it happens to sit before the display, it waits for the display's
// clear and draws at the end of the frame instead, before the picture is shown. Per frame:
//   BeginFrame  lays the canvases out (layout groups included) and routes the frame's pointer
//               events to the controls (see event_system.h), then keyboard navigation;
//   Draw        lays out again (game code and animations ran since) and draws every canvas,
//               lowest sortingOrder first, each in hierarchy order.
// Main thread only.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/interface/rect_transform.h"
#include "platform/rendering/render_system.h"

namespace zg::engine {

class Canvas;
class Display;
class Graphic;
class InterfaceLayer;
class InterfacePictures;
class Selectable;

class InterfaceSystem final : public EngineSystem, public ScreenCover {
 public:
  // The engine's interface system, added to it when it has none.
  static InterfaceSystem& Of(Engine& engine);
  static InterfaceSystem* Find(const Engine& engine);

  InterfaceSystem();
  ~InterfaceSystem() override;
  InterfaceSystem(const InterfaceSystem&) = delete;
  InterfaceSystem& operator=(const InterfaceSystem&) = delete;

  void BeginFrame() override;
  void Draw() override;
  void EndFrame() override;
  void ComponentDestroyed(Component& component) override;
  // True when an opaque plain image covers the whole screen (the curtain when it has closed):
  // the world under it is not drawn, nor the elements before it.
  bool CoversScreen() override;

  // Canvases are listed while enabled on an active object.
  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);

  // The picture size canvases scale to: the display's when the engine has one, else the size
  // set here (1280 × 720 unless changed), for runs without a picture.
  Vector2 screenSize() const;
  void set_fallbackScreenSize(Vector2 pixels) { fallbackSize_ = pixels; }

  // One laid-out element: an active object inside a canvas, in drawing order.
  struct Element {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;
    Rect screen;              // pixels, origin top-left
    Rect clip;                // pixels: what masks above leave visible
    float pixelsPerUnit = 1;  // screen pixels per layout unit of this element (vertical)
    float alpha = 1.0f;       // product of the canvas groups above
    bool blocksRaycasts = true;
    bool raycastable = false;  // carries an enabled graphic with raycastTarget
  };
  // Lays every canvas out now and returns the elements in drawing order (the last on top).
  const std::vector<Element>& Layout();
  // The top-most element under a screen point whose graphic takes pointers, or null.
  const Element* Raycast(Vector2 screen);

  // Navigation and pointer state (EventSystem is the facade over these).
  Selectable* selected() const;
  void SetSelected(Selectable* selectable);
  bool IsPointerPressed(int pointerId) const;
  bool IsPointerOverInterface() const { return pointerOver_; }
  float dragThreshold = 10.0f;  // pixels a pointer moves before a drag starts

  // The interface's finished picture is kept between frames and composed again only where
  // something on it changed (a text, a value, a colour, a place, an element shown or hidden):
  // a HUD that stays the same costs one copy of what it covers. Off, every element is copied
  // onto the picture each frame; the picture is the same (tests compare them).
  bool keepInLayer = true;

  // Lays out and draws every canvas into the display now (benchmarks and tools).
  void DrawNow(Display& display);

  // What the last Draw did.
  struct DrawStats {
    int elements = 0;
    int graphics = 0;
    int texts = 0;
    int hidden = 0;  // elements left out under an opaque full-screen image or a closed transition
    long pixelsComposed = 0;  // of the kept picture, composed again because something changed
    long layerBytes = 0;      // memory of the kept picture
    bool layered =
        false;  // drawn through the kept picture (not when the interface fills the screen)
  };
  const DrawStats& lastDraw() const { return stats_; }

 private:
  struct Tracked;

  void Visit(GameObject& object, const Element& parent, const Placement& parentPlacement);
  void Release(int pointerId, Tracked& t, Vector2 position, bool allowClick);
  void Route(const PointerEvent& event);
  void Navigate();
  // The last laid-out element that hides everything before it, or -1.
  int CoveringElement() const;
  // Whether an element from `first` on shows an image over nearly all of the screen.
  bool ImageFillsScreen(std::size_t first, const Rect& whole) const;
  // The share of the screen an image covers to count as covering all of it.
  static constexpr float kLayerFullScreen = 0.9f;

  std::vector<Ref<Canvas>> canvases_;
  std::vector<Element> elements_;
  std::map<int, std::unique_ptr<Tracked>> tracked_;
  Ref<Selectable> selected_;
  bool pointerOver_ = false;
  Vector2 fallbackSize_{1280.0f, 720.0f};
  std::unique_ptr<InterfacePictures> pictures_;
  std::unique_ptr<InterfaceLayer> layer_;
  DrawStats stats_;
  Engine* engine_ = nullptr;
  long displayFramesSeen_ = 0;
  bool waitingForDisplay_ = false;
};

}  // namespace zg::engine
