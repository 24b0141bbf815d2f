/*
 * Turns the registered canvases into one flat list of elements in drawing order and uses that list
 * for drawing, hit testing and arrow-key navigation. BeginFrame hands the frame's pointer events
 * to Route, which remembers the controls a press landed on until Release ends it, and then runs
 * Navigate. Draw and EndFrame share the display's frame counter to decide which of them calls
 * DrawNow. The list is rebuilt in place by Layout, so an element pointer is good only until the
 * next layout, which Raycast also triggers.
 */
#include "platform/interface/ui_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/interface/detail/ui_pictures.h"
#include "platform/interface/event_system.h"
#include "platform/interface/pointer.h"
#include "platform/interface/ui_canvas.h"
#include "platform/interface/ui_graphics.h"
#include "platform/interface/ui_widgets.h"
#include "platform/rendering/detail/display_sdl.h"
#include "platform/rendering/display.h"
#include "platform/rendering/render_system.h"

namespace zg::engine {

namespace {

// Multiplies channel by channel, alpha included, so a white opaque tint leaves a graphic's own
// colour as it is.
Color Times(const Color& a, const Color& b) {
  return Color{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Rounds the edges and takes the size from them, so two rectangles that share an edge still meet
// after snapping. With x 10.4 and width 5.3 the edges land on 10 and 16, giving width 6; a
// neighbour starting at 15.7 also begins at 16. An inverted rectangle becomes empty.
SDL_Rect SnapRect(const Rect& r) {
  const int x0 = static_cast<int>(std::lround(r.x));
  const int y0 = static_cast<int>(std::lround(r.y));
  const int x1 = static_cast<int>(std::lround(r.x + r.width));
  const int y1 = static_cast<int>(std::lround(r.y + r.height));
  return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The first enabled component implementing I on `object` or above it, up to its root canvas.
template <class I>
Component* FindHandler(GameObject* object) {
  if (object == nullptr) return nullptr;
  // Without a root canvas the walk goes on to the top of the hierarchy.
  const Canvas* root = RootCanvasOf(*object);
  for (Transform* t = &object->transform(); t != nullptr; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      // The handler interfaces are looked for through the component's real type, so the result
      // stays a Component and can be kept in a Ref. When several components of one object qualify,
      // the first in component order wins.
      if (dynamic_cast<I*>(c.get()) != nullptr && c->alive() && !c->destroyPending() &&
          c->isActiveAndEnabled()) {
        return c.get();
      }
    }
    // Tested after the object's components were searched, so a handler on the canvas object itself
    // still counts.
    if (root != nullptr && &t->gameObject() == &root->gameObject()) break;
  }
  return nullptr;
}

}  // namespace

// What is remembered about one held pointer, from a Down that hit the interface until its Release.
// The three controls are found separately and may differ: a press inside a scrolling list can give
// press and click to a button and drag to the ScrollRect around it. They are held as Ref and read
// again before use, because a callback may destroy them.
struct InterfaceSystem::Tracked {
  Ref<Component> press;  // took the press (IPointerDownHandler); gets the release
  Ref<Component> click;  // gets the click when the release is over it
  Ref<Component> drag;   // gets the drag
  Vector2 pressPosition{0.0f};
  // Position at the latest Move. pressPosition stays put, as the drag threshold is measured from
  // it.
  Vector2 last{0.0f};
  bool dragging = false;
  // Turned off when a drag takes the pointer away from the control that had the press.
  bool eligibleForClick = true;
};

InterfaceSystem& InterfaceSystem::Of(Engine& engine) {
  if (InterfaceSystem* s = Find(engine)) return *s;
  // The world is drawn under the interface: its renderer must come first in the systems.
  if (&engine == Engine::TryCurrent()) WorldRenderer::Get();
  auto system = std::make_shared<InterfaceSystem>();
  system->engine_ = &engine;
  // Starts from the display's present count, so a picture cleared before this system existed is
  // not taken for a new one in Draw.
  if (const Display* d = engine.GetSystem<Display>()) system->displayFramesSeen_ = d->framesDrawn();
  // The reference is taken first because the shared pointer is moved away on the next line.
  InterfaceSystem& ref = *system;
  engine.AddSystem(std::move(system));
  return ref;
}

InterfaceSystem* InterfaceSystem::Find(const Engine& engine) {
  return engine.GetSystem<InterfaceSystem>();
}

InterfaceSystem::InterfaceSystem()
    : pictures_(std::make_unique<InterfacePictures>()),
      layer_(std::make_unique<InterfaceLayer>()) {}
InterfaceSystem::~InterfaceSystem() = default;

// Registering twice has no effect; a second entry would lay the canvas out and draw it twice.
void InterfaceSystem::Register(Canvas* canvas) {
  for (const auto& c : canvases_) {
    if (c.get() == canvas) return;
  }
  canvases_.emplace_back(canvas);
}

// Also sweeps out references whose canvas is already gone.
void InterfaceSystem::Unregister(Canvas* canvas) {
  std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c.get() == canvas; });
}

// Has to run while the component is still whole: once its destructor has reached the base class,
// these casts no longer find Graphic or Canvas.
void InterfaceSystem::ComponentDestroyed(Component& component) {
  if (dynamic_cast<Graphic*>(&component) != nullptr) pictures_->Forget(&component);
  if (auto* canvas = dynamic_cast<Canvas*>(&component)) Unregister(canvas);
}

// A display that reports a zero width or height is treated like no display, which keeps canvases
// from scaling to an empty screen.
Vector2 InterfaceSystem::screenSize() const {
  if (engine_ != nullptr) {
    if (const Display* display = engine_->GetSystem<Display>()) {
      const int w = display->width();
      const int h = display->height();
      if (w > 0 && h > 0) return {static_cast<float>(w), static_cast<float>(h)};
    }
  }
  return fallbackSize_;
}

// ------------------------------------------------------------------------------------------
// Layout

const std::vector<InterfaceSystem::Element>& InterfaceSystem::Layout() {
  // Elements from an earlier layout end here; copy what you need before calling this again.
  elements_.clear();
  // Dead references go first, since the loop below uses each entry without a test.
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  std::vector<Canvas*> order;
  for (const auto& c : canvases_) {
    // A nested canvas is reached by Visit from its root, so listing it here too would add its
    // elements twice.
    if (c->isActiveAndEnabled() && c->isRootCanvas()) order.push_back(c.get());
  }
  // The stable sort keeps canvases with equal sortingOrder in the order they were registered.
  std::stable_sort(order.begin(), order.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  const Vector2 screen = screenSize();
  for (Canvas* canvas : order) {
    const Placement root = canvas->RootPlacement();
    Element e;
    // The seed element names the canvas's own object, which is how Visit recognises the root.
    e.object = &canvas->gameObject();
    e.canvas = canvas;
    e.screen = Rect{0.0f, 0.0f, screen.x, screen.y};
    e.clip = e.screen;
    e.pixelsPerUnit = canvas->scaleFactor();
    Visit(canvas->gameObject(), e, root);
  }
  return elements_;
}

// Walks depth first and adds an object before its children, so children are drawn over their
// parent and later siblings over earlier ones. The parent's element is copied and then adjusted,
// which is how alpha, clip and raycast blocking are inherited.
void InterfaceSystem::Visit(GameObject& object, const Element& parent,
                            const Placement& parentPlacement) {
  const bool isRoot = parent.object == &object;
  Placement placement = parentPlacement;
  Element e = parent;
  e.object = &object;
  if (!isRoot) {
    auto* rect = object.GetComponent<RectTransform>();
    if (auto* group = object.GetComponent<LayoutGroup>(); group != nullptr && rect != nullptr) {
      // Must come before PlaceChild: a group that fits its content changes its own size here, and
      // it sets the anchors of children that are visited later.
      group->ArrangeIn(parentPlacement.layout.size());
    }
    placement = PlaceChild(parentPlacement, object.transform(), rect);
    e.screen = e.canvas->CanvasToScreen(placement.canvas);
    // With a canvas scale of 2 and an element scaled to 0.5 vertically this gives 1 pixel per
    // unit. The absolute value keeps a mirrored element positive.
    e.pixelsPerUnit = e.canvas->scaleFactor() * std::abs(placement.map.scale.y);
  } else if (auto* group = object.GetComponent<LayoutGroup>()) {
    group->ArrangeIn(placement.layout.size());
  }
  if (auto* cg = object.GetComponent<CanvasGroup>()) {
    // Groups multiply down the tree: 0.5 inside 0.5 gives 0.25. An alpha that is not finite counts
    // as 1, so it does not spread to the children.
    e.alpha *= std::isfinite(cg->alpha) ? std::clamp(cg->alpha, 0.0f, 1.0f) : 1.0f;
    // Once a group above has switched blocking off, a group below cannot switch it on again.
    e.blocksRaycasts = e.blocksRaycasts && cg->blocksRaycasts;
  }
  // The copy carries the parent's value, which says nothing about this object's graphics.
  e.raycastable = false;
  for (const auto& c : object.components()) {
    if (auto* g = dynamic_cast<Graphic*>(c.get())) {
      if (g->raycastTarget && g->isActiveAndEnabled() && !g->destroyPending()) e.raycastable = true;
    } else if (auto* s = dynamic_cast<Selectable*>(c.get())) {
      // The tint is renewed with every layout, so DrawNow reads colours that match the current
      // pressed, selected and disabled state.
      s->RefreshTint();
    }
  }
  // Added before the mask narrows the clip: a RectMask cuts its children, not the graphic on its
  // own object.
  elements_.push_back(e);
  if (object.GetComponent<RectMask>() != nullptr) e.clip = Intersect(e.clip, e.screen);
  for (Transform* child : object.transform().children()) {
    GameObject& go = child->gameObject();
    // Skipping the object drops its whole subtree from the list.
    if (!go.activeInHierarchy() || go.destroyPending()) continue;
    Visit(go, e, placement);
  }
}

// Goes from the last element back, so the top-most hit wins. Each call lays out afresh to match
// changes made by earlier handlers.
const InterfaceSystem::Element* InterfaceSystem::Raycast(Vector2 screen) {
  Layout();
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
    // The point must lie in both rectangles; a part cut away by a mask takes no pointers.
    if (it->raycastable && it->blocksRaycasts && it->screen.Contains(screen) &&
        it->clip.Contains(screen)) {
      return &*it;
    }
  }
  return nullptr;
}

// ------------------------------------------------------------------------------------------
// Pointers and navigation

Selectable* InterfaceSystem::selected() const {
  return selected_.get();
}

void InterfaceSystem::SetSelected(Selectable* selectable) {
  selected_ = Ref<Selectable>(selectable);
}

bool InterfaceSystem::IsPointerPressed(int pointerId) const {
  // A press that hit no element is not entered in tracked_, so a pointer held over the world reads
  // as not pressed here.
  return tracked_.count(pointerId) != 0;
}

void InterfaceSystem::BeginFrame() {
  if (engine_ == nullptr) return;
  InputState& input = engine_->input();
  const auto& events = input.pointerEvents();
  for (std::size_t i = 0; i < events.size(); ++i) Route(events[i]);
  Navigate();
  // With no events and no held pointer the last answer is kept, which spares a layout.
  if (!events.empty() || !tracked_.empty()) {
    // A held pointer counts as over the interface even after it has left the control.
    pointerOver_ = !tracked_.empty() || Raycast(input.pointerPosition()) != nullptr;
  }
}

void InterfaceSystem::Route(const PointerEvent& event) {
  InputState& input = engine_->input();
  const int id = event.pointerId;
  auto found = tracked_.find(id);
  switch (event.kind) {
    case PointerEvent::Kind::Down: {
      if (found != tracked_.end()) {
        // The release of the earlier press was never seen: end it without a click.
        Release(id, *found->second, found->second->last, false);
      }
      const Element* hit = Raycast(event.position);
      // The press is left unmarked and untracked, so its later Move and Up are ignored here as
      // well.
      if (hit == nullptr) return;
      input.MarkPointerUsed();
      auto t = std::make_unique<Tracked>();
      t->press = FindHandler<IPointerDownHandler>(hit->object);
      t->click = FindHandler<IPointerClickHandler>(hit->object);
      t->drag = FindHandler<IDragHandler>(hit->object);
      t->pressPosition = event.position;
      t->last = event.position;
      // The map takes the pointer but the object stays where it is, so this reference remains good
      // after the move.
      Tracked& tracked = *t;
      tracked_[id] = std::move(t);
      // The entry is stored before the callback, so IsPointerPressed already answers true inside
      // OnPointerDown.
      if (Component* press = tracked.press.get()) {
        PointerEventData data{id, event.position, event.position, Vector2{0.0f}};
        dynamic_cast<IPointerDownHandler*>(press)->OnPointerDown(data);
      }
      return;
    }
    case PointerEvent::Kind::Move: {
      if (found == tracked_.end()) return;
      input.MarkPointerUsed();
      Tracked& t = *found->second;
      PointerEventData data{id, event.position, t.pressPosition, event.position - t.last};
      // Advanced even while the drag has not begun, so the delta covers one event and not the
      // whole way from the press.
      t.last = event.position;
      Component* drag = t.drag.get();
      if (drag == nullptr) return;
      auto* handler = dynamic_cast<IDragHandler*>(drag);
      if (!t.dragging) {
        // Measured in a straight line from the press: with the default of 10, moving 6 across and
        // 8 down is exactly enough.
        const bool far = glm::length(event.position - t.pressPosition) >= dragThreshold;
        // A handler that declines the threshold begins its drag with the first Move.
        if (handler->UsesDragThreshold() && !far) return;
        t.dragging = true;
        // A control that holds both press and drag, such as a Slider, keeps its press and gets the
        // release later.
        if (t.press.get() != drag) {
          // Another control takes the pointer over: the press ends without a click.
          if (auto* up = dynamic_cast<IPointerUpHandler*>(t.press.get())) up->OnPointerUp(data);
          t.press.reset();
          t.eligibleForClick = false;
        }
        handler->OnBeginDrag(data);
      }
      // Tested again because OnBeginDrag may have destroyed the control.
      if (t.drag) handler->OnDrag(data);
      return;
    }
    case PointerEvent::Kind::Up: {
      if (found == tracked_.end()) return;
      input.MarkPointerUsed();
      Release(id, *found->second, event.position, true);
      return;
    }
  }
}

void InterfaceSystem::Release(int pointerId, Tracked& tracked, Vector2 position, bool allowClick) {
  // The state is taken out and the entry erased before any callback, so handlers see the pointer
  // as up. The reference passed in is dead after the erase; use the local from here on.
  Tracked t = std::move(tracked);
  tracked_.erase(pointerId);
  PointerEventData data{pointerId, position, t.pressPosition, position - t.last};
  if (t.dragging) {
    if (auto* drag = dynamic_cast<IDragHandler*>(t.drag.get())) drag->OnEndDrag(data);
  }
  // The press is empty if a drag took it over, so that control does not get a second release.
  if (auto* up = dynamic_cast<IPointerUpHandler*>(t.press.get())) up->OnPointerUp(data);
  if (!allowClick || !t.eligibleForClick || !t.click) return;
  // Hit testing runs again here because the callbacks above may have moved or hidden elements.
  const Element* hit = Raycast(position);
  // The handlers are compared, not the objects hit: pressing a button's label and releasing on its
  // background still clicks.
  if (hit == nullptr || FindHandler<IPointerClickHandler>(hit->object) != t.click.get()) return;
  if (auto* click = dynamic_cast<IPointerClickHandler*>(t.click.get())) {
    click->OnPointerClick(PointerEvent{PointerEvent::Kind::Up, position, pointerId});
  }
}

void InterfaceSystem::Navigate() {
  InputState& input = engine_->input();
  Vector2 direction{0.0f};
  // The later tests overwrite the earlier ones, so Left and Down in the same frame move down, with
  // no diagonals.
  if (input.GetKeyDown(KeyCode::LeftArrow)) direction = {-1.0f, 0.0f};
  if (input.GetKeyDown(KeyCode::RightArrow)) direction = {1.0f, 0.0f};
  if (input.GetKeyDown(KeyCode::UpArrow)) direction = {0.0f, -1.0f};  // screen y points down
  if (input.GetKeyDown(KeyCode::DownArrow)) direction = {0.0f, 1.0f};
  const bool submit = input.GetKeyDown(KeyCode::Return) || input.GetButtonDown("Action");
  if (direction == Vector2{0.0f} && !submit) return;

  Selectable* current = selected_.get();
  // A selected control that is disabled is passed over for this key press, and an arrow then picks
  // the first usable control.
  if (current != nullptr && !current->isActiveAndEnabled()) current = nullptr;
  if (direction != Vector2{0.0f}) {
    // The selected control is asked first: a horizontal Slider uses left and right itself and lets
    // up and down move the selection.
    if (current != nullptr && current->IsInteractable() && current->OnNavigate(direction)) return;
    Layout();
    // Stays at the screen's top-left corner if the selected control has no rectangle to measure
    // from.
    Vector2 from{0.0f};
    if (current != nullptr) {
      if (auto r = current->GetComponent<RectTransform>(); r != nullptr && r->ScreenRect()) {
        from = r->ScreenRect()->center();
      }
    }
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (const Element& e : elements_) {
      for (Selectable* s : e.object->GetComponents<Selectable>()) {
        if (s == current || !s->isActiveAndEnabled() || !s->IsInteractable()) continue;
        if (current == nullptr) {
          // Nothing selected yet: the first control there is.
          if (best == nullptr) best = s;
          continue;
        }
        const Vector2 v = e.screen.center() - from;
        const float along = glm::dot(direction, v);
        const float d2 = glm::dot(v, v);
        // Leaves out controls sideways of or behind the direction, and those at the very same
        // centre, which would divide by zero.
        if (along <= 0.0f || d2 <= 0.0f) continue;
        // Favours what is near and straight ahead. Going right, a centre at (100, 0) scores 100 /
        // 10000 = 0.01, one at (60, 80) scores 0.006, and one at (40, 30) scores 40 / 2500 = 0.016
        // and wins. On a tie the earlier element stays.
        const float score = along / d2;
        if (score > bestScore) {
          bestScore = score;
          best = s;
        }
      }
    }
    // With nothing in that direction the selection stays where it is.
    if (best != nullptr) selected_ = Ref<Selectable>(best);
    return;
  }
  // Reached only without an arrow key, so an arrow and Return in the same frame navigate and do
  // not submit.
  if (current != nullptr && current->IsInteractable()) current->OnSubmit();
}

// ------------------------------------------------------------------------------------------
// Drawing

void InterfaceSystem::Draw() {
  if (engine_ == nullptr) return;
  Display* display = engine_->GetSystem<Display>();
  if (display == nullptr) return;
  if (display->framesDrawn() == displayFramesSeen_) {
    // The display has not cleared this frame's picture yet: it comes after us.
    waitingForDisplay_ = true;
    return;
  }
  DrawNow(*display);
}

// Makes up for a Draw that came before the display. If the counter has still not moved, the
// display drew nothing and this frame is skipped.
void InterfaceSystem::EndFrame() {
  if (!waitingForDisplay_ || engine_ == nullptr) return;
  waitingForDisplay_ = false;
  Display* display = engine_->GetSystem<Display>();
  if (display != nullptr && display->framesDrawn() != displayFramesSeen_) DrawNow(*display);
}

bool InterfaceSystem::CoversScreen() {
  if (engine_ == nullptr || engine_->GetSystem<Display>() == nullptr) return false;
  Layout();
  // Index 0 counts here, since it hides the world, while DrawNow needs an index above 0 to have
  // elements to leave out.
  return CoveringElement() >= 0;
}

bool InterfaceSystem::ImageFillsScreen(std::size_t first, const Rect& whole) const {
  for (std::size_t index = first; index < elements_.size(); ++index) {
    const Element& e = elements_[index];
    // Written as a negated comparison so that NaN is skipped too.
    if (!(e.alpha > 0.0f)) continue;
    // The visible part is the overlap of element, clip and screen. The width and height of `whole`
    // serve as its right and bottom edges because it starts at 0, 0.
    const float x0 = std::max({e.screen.x, e.clip.x, whole.x});
    const float y0 = std::max({e.screen.y, e.clip.y, whole.y});
    const float x1 = std::min({e.screen.x + e.screen.width, e.clip.x + e.clip.width, whole.width});
    const float y1 =
        std::min({e.screen.y + e.screen.height, e.clip.y + e.clip.height, whole.height});
    if (x1 <= x0 || y1 <= y0 ||
        (x1 - x0) * (y1 - y0) < kLayerFullScreen * whole.width * whole.height) {
      continue;
    }
    for (const auto& c : e.object->components()) {
      const auto* image = dynamic_cast<const Image*>(c.get());
      // Unlike CoveringElement, a translucent or rounded image counts, because the area decides
      // the cost here, not what is hidden.
      if (image != nullptr && image->isActiveAndEnabled() && image->color.a > 0.0f) return true;
    }
  }
  return false;
}

int InterfaceSystem::CoveringElement() const {
  const Vector2 screen = screenSize();
  auto covers = [&](const Rect& r) {
    return r.x <= 0.0f && r.y <= 0.0f && r.x + r.width >= screen.x && r.y + r.height >= screen.y;
  };
  // Searching from the end finds the cover that hides the most.
  for (int i = static_cast<int>(elements_.size()) - 1; i >= 0; --i) {
    const Element& e = elements_[static_cast<std::size_t>(i)];
    // The clip must cover the screen as well, or a mask would leave the world visible around the
    // image.
    if (!covers(e.screen) || !covers(e.clip)) continue;
    for (const auto& c : e.object->components()) {
      auto* image = dynamic_cast<Image*>(c.get());
      if (image == nullptr || !image->isActiveAndEnabled() || image->destroyPending()) continue;
      // A plain, square-cornered, whole rectangle in an opaque colour.
      if (!image->sprite.empty() || image->type != ImageType::Simple ||
          image->cornerRadius > 0.0f) {
        continue;
      }
      const float alpha = image->color.a * image->tint().a * e.alpha;
      // Accepts any alpha that rounds to 255 in eight bits: 0.999 gives 254.7 and passes, 0.997
      // gives 254.2 and does not.
      if (alpha >= 254.5f / 255.0f) return i;
    }
  }
  return -1;
}

void InterfaceSystem::DrawNow(Display& display) {
  // Noted before drawing, so Draw and EndFrame can tell the next cleared picture from this one.
  displayFramesSeen_ = display.framesDrawn();
  stats_ = DrawStats{};
  SDL_Renderer* renderer = DisplayRenderer(display);
  pictures_->Use(renderer);
  Layout();
  // Under a closed screen transition nothing of the interface shows; under an opaque
  // full-screen image, nothing before it.
  std::size_t first = 0;
  if (engine_ != nullptr && ScreenCoveredAfter(*engine_, this)) {
    first = elements_.size();
  } else if (const int cover = CoveringElement(); cover > 0) {
    first = static_cast<std::size_t>(cover);
  }
  stats_.hidden = static_cast<int>(first);
  const Vector2 screen = screenSize();
  const Rect whole{0.0f, 0.0f, screen.x, screen.y};
  bool clipped = false;
  // The layer pays for a HUD over the world, not for a picture over the whole screen (a curtain,
  // a loading picture, a fade): composing that on the CPU would cost more than copying it, and
  // its tiles would hold a whole screen. Such frames are drawn directly and the layer lets its
  // tiles go.
  const bool useLayer = keepInLayer && !ImageFillsScreen(first, whole);
  if (keepInLayer && !useLayer) layer_->Release(renderer);
  if (useLayer) {
    layer_->Use(renderer, display.width(), display.height(), DisplayPixelFormat(display));
    layer_->Begin();
    pictures_->set_layer(layer_.get());
    // With the layer in use, clips go to pictures_ instead of the renderer, so one has to be set
    // from the start.
    pictures_->set_clip(SDL_Rect{0, 0, display.width(), display.height()});
  } else {
    pictures_->set_layer(nullptr);
  }
  for (std::size_t index = first; index < elements_.size(); ++index) {
    const Element& e = elements_[index];
    if (e.clip.width <= 0.0f || e.clip.height <= 0.0f) continue;
    bool clipSet = false;
    for (const auto& c : e.object->components()) {
      auto* graphic = dynamic_cast<Graphic*>(c.get());
      if (graphic == nullptr || !graphic->isActiveAndEnabled() || graphic->destroyPending()) {
        continue;
      }
      Color colour = Times(graphic->color, graphic->tint());
      colour.a *= e.alpha;
      if (!(colour.a > 0.0f)) continue;
      // The clip is set at the first graphic that shows, so objects that merely hold others cause
      // no clip changes.
      if (!clipSet) {
        clipSet = true;
        if (useLayer) {
          pictures_->set_clip(e.clip == whole ? SDL_Rect{0, 0, display.width(), display.height()}
                                              : SnapRect(e.clip));
        } else if (!(e.clip == whole)) {
          const SDL_Rect r = SnapRect(e.clip);
          SDL_RenderSetClipRect(renderer, &r);
          clipped = true;
        } else if (clipped) {
          // An earlier masked element left its clip on the renderer; this one is not masked and
          // needs the full screen again.
          SDL_RenderSetClipRect(renderer, nullptr);
          clipped = false;
        }
      }
      ++stats_.graphics;
      if (auto* image = dynamic_cast<Image*>(graphic)) {
        pictures_->DrawImage(*image, e.screen, colour, e.pixelsPerUnit);
      } else if (auto* text = dynamic_cast<Text*>(graphic)) {
        ++stats_.texts;
        pictures_->DrawText(*text, e.screen, colour, e.pixelsPerUnit);
      }
    }
  }
  // The clip belongs to the renderer and would also cut whatever is drawn after the interface.
  if (clipped) SDL_RenderSetClipRect(renderer, nullptr);
  stats_.layered = useLayer;
  stats_.pixelsComposed = 0;
  if (useLayer) {
    layer_->Draw();
    // Read after the layer's Draw so that the count includes this frame's work.
    stats_.pixelsComposed = layer_->pixelsComposed();
  }
  stats_.layerBytes = static_cast<long>(layer_->bytes());
  stats_.elements = static_cast<int>(elements_.size());
}

}  // namespace zg::engine
