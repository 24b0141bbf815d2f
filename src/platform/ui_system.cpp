#include "platform/ui_system.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "platform/display.h"
#include "platform/display_sdl.h"
#include "platform/event_system.h"
#include "platform/fonts.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/pointer.h"
#include "platform/sprite.h"
#include "platform/ui_canvas.h"
#include "platform/ui_graphics.h"
#include "platform/ui_widgets.h"

namespace zg::engine {

namespace {

constexpr int kDiscSize = 256;  // pixels across the built-in disc and ring pictures

Uint8 Channel(float v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

Color Times(const Color& a, const Color& b) {
  return Color{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

std::string ObjectPath(const GameObject& object) {
  std::string path = object.name();
  for (const Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) {
    path = t->gameObject().name() + "/" + path;
  }
  return path;
}

// The first enabled component implementing I on `object` or above it, up to its root canvas.
template <class I>
Component* FindHandler(GameObject* object) {
  if (object == nullptr) return nullptr;
  const Canvas* root = RootCanvasOf(*object);
  for (Transform* t = &object->transform(); t != nullptr; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      if (dynamic_cast<I*>(c.get()) != nullptr && c->alive() && !c->destroyPending() &&
          c->isActiveAndEnabled()) {
        return c.get();
      }
    }
    if (root != nullptr && &t->gameObject() == &root->gameObject()) break;
  }
  return nullptr;
}

SDL_Texture* MakeDisc(SDL_Renderer* renderer, bool ring) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kDiscSize, kDiscSize, 32,
                                                  SDL_PIXELFORMAT_RGBA32);
  if (s == nullptr) return nullptr;
  const float r = kDiscSize * 0.5f;
  const float ringWidth = kDiscSize * 0.08f;
  auto* pixels = static_cast<Uint8*>(s->pixels);
  for (int y = 0; y < kDiscSize; ++y) {
    for (int x = 0; x < kDiscSize; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - r;
      const float dy = static_cast<float>(y) + 0.5f - r;
      const float d = std::sqrt(dx * dx + dy * dy);
      float a = std::clamp(r - d, 0.0f, 1.0f);  // one pixel of smooth rim
      if (ring) a = std::min(a, std::clamp(d - (r - ringWidth), 0.0f, 1.0f));
      Uint8* p = pixels + y * s->pitch + x * 4;
      p[0] = p[1] = p[2] = 255;
      p[3] = Channel(a);
    }
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, s);
  SDL_FreeSurface(s);
  if (texture != nullptr) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  }
  return texture;
}

// Byte length of the UTF-8 sequence starting with this byte (1 for stray bytes).
std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xf0) return 4;
  if (lead >= 0xe0) return 3;
  if (lead >= 0xc0) return 2;
  return 1;
}

int TextWidth(TTF_Font* font, const std::string& s) {
  int w = 0;
  int h = 0;
  if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Breaks one paragraph into lines no wider than maxWidth pixels (maxWidth <= 0: no limit).
void BreakParagraph(TTF_Font* font, const std::string& paragraph, int maxWidth,
                    std::vector<std::string>& lines) {
  if (maxWidth <= 0 || TextWidth(font, paragraph) <= maxWidth) {
    lines.push_back(paragraph);
    return;
  }
  std::string current;
  std::size_t i = 0;
  while (i <= paragraph.size()) {
    std::size_t end = paragraph.find(' ', i);
    if (end == std::string::npos) end = paragraph.size();
    std::string word = paragraph.substr(i, end - i);
    i = end + 1;
    std::string candidate = current.empty() ? word : current + " " + word;
    if (TextWidth(font, candidate) <= maxWidth) {
      current = std::move(candidate);
      continue;
    }
    if (!current.empty()) {
      lines.push_back(current);
      current.clear();
    }
    // The word alone: break it between letters while it is too wide.
    while (TextWidth(font, word) > maxWidth) {
      std::size_t cut = 0;
      std::size_t next = Utf8Length(static_cast<unsigned char>(word[0]));
      while (next < word.size() && TextWidth(font, word.substr(0, next)) <= maxWidth) {
        cut = next;
        next += Utf8Length(static_cast<unsigned char>(word[next]));
      }
      if (cut == 0) cut = std::min(word.size(), Utf8Length(static_cast<unsigned char>(word[0])));
      lines.push_back(word.substr(0, cut));
      word.erase(0, cut);
    }
    current = std::move(word);
  }
  lines.push_back(current);
}

struct TextLine {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

struct TextPictureCache {
  std::string text;
  int pixelSize = 0;
  bool bold = false;
  int wrapWidth = 0;
  float lineSpacing = 1.0f;
  int lineSkip = 0;
  int fontHeight = 0;
  std::vector<TextLine> lines;
  bool built = false;

  void Free() {
    for (auto& l : lines) {
      if (l.texture != nullptr) SDL_DestroyTexture(l.texture);
    }
    lines.clear();
    built = false;
  }
};

}  // namespace

// SDL pictures of the interface: the built-in discs, sprite pictures and rendered texts. They
// belong to the renderer they were made with; the renderer frees whatever is left when it goes.
class InterfaceSystem::Resources {
 public:
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* disc = nullptr;
  SDL_Texture* ring = nullptr;
  std::map<std::string, std::pair<SpritePtr, SDL_Texture*>, std::less<>> sprites;
  std::map<const Text*, TextPictureCache> texts;
  std::set<std::int64_t> reported;  // images whose sprite name was reported

  // A new renderer: what was made for the old one is forgotten (freed with it).
  void Use(SDL_Renderer* r) {
    if (r == renderer) return;
    renderer = r;
    disc = nullptr;
    ring = nullptr;
    sprites.clear();
    for (auto& [text, cache] : texts) {
      cache.lines.clear();
      cache.built = false;
    }
  }

  SDL_Texture* Disc(bool isRing) {
    SDL_Texture*& t = isRing ? ring : disc;
    if (t == nullptr) t = MakeDisc(renderer, isRing);
    return t;
  }

  // The picture for an image's sprite name; null draws plain.
  SDL_Texture* SpriteTexture(const Image& image) {
    const std::string& name = image.sprite;
    if (name.empty()) return nullptr;
    if (name == "Circle") return Disc(false);
    if (name == "Ring") return Disc(true);
    if (auto it = sprites.find(name); it != sprites.end()) return it->second.second;
    if (!Sprites::Exists(name)) {
      if (reported.insert(image.GetInstanceID()).second) {
        Log::Errorf("Image '{}': field 'sprite': no sprite named '{}'; drawn as a plain rectangle",
                    ObjectPath(image.gameObject()), name);
      }
      return nullptr;
    }
    SpritePtr sprite = Sprites::Get(name);
    SDL_Texture* texture = nullptr;
    if (sprite && !sprite->pixels.empty()) {
      auto& px = const_cast<PixelImage&>(sprite->pixels);
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.rgba.data(), px.width, px.height, 32,
                                                          px.width * 4, SDL_PIXELFORMAT_RGBA32);
      if (s != nullptr) {
        texture = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
      }
      if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
      }
    }
    sprites.emplace(name, std::make_pair(std::move(sprite), texture));
    return texture;
  }

  TextPictureCache& TextPicture(const Text& text, int pixelSize, int wrapWidth) {
    TextPictureCache& c = texts[&text];
    const float spacing = std::isfinite(text.lineSpacing) ? text.lineSpacing : 1.0f;
    if (c.built && c.text == text.text && c.pixelSize == pixelSize && c.bold == text.bold &&
        c.wrapWidth == wrapWidth && c.lineSpacing == spacing) {
      return c;
    }
    c.Free();
    c.text = text.text;
    c.pixelSize = pixelSize;
    c.bold = text.bold;
    c.wrapWidth = wrapWidth;
    c.lineSpacing = spacing;
    c.built = true;
    TTF_Font* font = Fonts::Get(pixelSize, text.bold);
    if (font == nullptr) return c;
    c.lineSkip = TTF_FontLineSkip(font);
    c.fontHeight = TTF_FontHeight(font);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
      const std::size_t end = text.text.find('\n', start);
      BreakParagraph(font, text.text.substr(start, end == std::string::npos ? end : end - start),
                     wrapWidth, lines);
      if (end == std::string::npos) break;
      start = end + 1;
    }
    const SDL_Color white{255, 255, 255, 255};
    for (const std::string& line : lines) {
      TextLine out;
      out.height = c.fontHeight;
      if (!line.empty()) {
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), white)) {
          out.texture = SDL_CreateTextureFromSurface(renderer, s);
          out.width = s->w;
          out.height = s->h;
          SDL_FreeSurface(s);
          if (out.texture != nullptr) SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
        }
      }
      c.lines.push_back(out);
    }
    return c;
  }

  void Forget(const Text* text) {
    auto it = texts.find(text);
    if (it == texts.end()) return;
    it->second.Free();
    texts.erase(it);
  }
};

struct InterfaceSystem::Tracked {
  Ref<Component> press;  // took the press (IPointerDownHandler); gets the release
  Ref<Component> click;  // gets the click when the release is over it
  Ref<Component> drag;   // gets the drag
  Vector2 pressPosition{0.0f};
  Vector2 last{0.0f};
  bool dragging = false;
  bool eligibleForClick = true;
};

InterfaceSystem& InterfaceSystem::Of(Engine& engine) {
  if (InterfaceSystem* s = Find(engine)) return *s;
  auto system = std::make_shared<InterfaceSystem>();
  system->engine_ = &engine;
  InterfaceSystem& ref = *system;
  engine.AddSystem(std::move(system));
  return ref;
}

InterfaceSystem* InterfaceSystem::Find(const Engine& engine) {
  return engine.GetSystem<InterfaceSystem>();
}

InterfaceSystem::InterfaceSystem() : resources_(std::make_unique<Resources>()) {}
InterfaceSystem::~InterfaceSystem() = default;

void InterfaceSystem::Register(Canvas* canvas) {
  for (const auto& c : canvases_) {
    if (c.get() == canvas) return;
  }
  canvases_.emplace_back(canvas);
}

void InterfaceSystem::Unregister(Canvas* canvas) {
  std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c.get() == canvas; });
}

void InterfaceSystem::ComponentDestroyed(Component& component) {
  if (auto* text = dynamic_cast<Text*>(&component)) resources_->Forget(text);
  if (auto* canvas = dynamic_cast<Canvas*>(&component)) Unregister(canvas);
}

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
  elements_.clear();
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  std::vector<Canvas*> order;
  for (const auto& c : canvases_) {
    if (c->isActiveAndEnabled() && c->isRootCanvas()) order.push_back(c.get());
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  const Vector2 screen = screenSize();
  for (Canvas* canvas : order) {
    const Placement root = canvas->RootPlacement();
    Element e;
    e.object = &canvas->gameObject();
    e.canvas = canvas;
    e.screen = Rect{0.0f, 0.0f, screen.x, screen.y};
    e.clip = e.screen;
    e.pixelsPerUnit = canvas->scaleFactor();
    Visit(canvas->gameObject(), e, root);
  }
  return elements_;
}

void InterfaceSystem::Visit(GameObject& object, const Element& parent,
                            const Placement& parentPlacement) {
  const bool isRoot = parent.object == &object;
  Placement placement = parentPlacement;
  Element e = parent;
  e.object = &object;
  if (!isRoot) {
    auto* rect = object.GetComponent<RectTransform>();
    if (auto* group = object.GetComponent<LayoutGroup>(); group != nullptr && rect != nullptr) {
      group->ArrangeIn(parentPlacement.layout.size());
    }
    placement = PlaceChild(parentPlacement, object.transform(), rect);
    e.screen = e.canvas->CanvasToScreen(placement.canvas);
    e.pixelsPerUnit = e.canvas->scaleFactor() * std::abs(placement.map.scale.y);
  } else if (auto* group = object.GetComponent<LayoutGroup>()) {
    group->ArrangeIn(placement.layout.size());
  }
  if (auto* cg = object.GetComponent<CanvasGroup>()) {
    e.alpha *= std::isfinite(cg->alpha) ? std::clamp(cg->alpha, 0.0f, 1.0f) : 1.0f;
    e.blocksRaycasts = e.blocksRaycasts && cg->blocksRaycasts;
  }
  e.raycastable = false;
  for (const auto& c : object.components()) {
    if (auto* g = dynamic_cast<Graphic*>(c.get())) {
      if (g->raycastTarget && g->isActiveAndEnabled() && !g->destroyPending()) e.raycastable = true;
    } else if (auto* s = dynamic_cast<Selectable*>(c.get())) {
      s->RefreshTint();
    }
  }
  elements_.push_back(e);
  if (object.GetComponent<RectMask>() != nullptr) e.clip = Intersect(e.clip, e.screen);
  for (Transform* child : object.transform().children()) {
    GameObject& go = child->gameObject();
    if (!go.activeInHierarchy() || go.destroyPending()) continue;
    Visit(go, e, placement);
  }
}

const InterfaceSystem::Element* InterfaceSystem::Raycast(Vector2 screen) {
  Layout();
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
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
  return tracked_.count(pointerId) != 0;
}

void InterfaceSystem::BeginFrame() {
  if (engine_ == nullptr) return;
  InputState& input = engine_->input();
  const auto& events = input.pointerEvents();
  for (std::size_t i = 0; i < events.size(); ++i) Route(events[i]);
  Navigate();
  if (!events.empty() || !tracked_.empty()) {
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
      if (hit == nullptr) return;
      input.MarkPointerUsed();
      auto t = std::make_unique<Tracked>();
      t->press = FindHandler<IPointerDownHandler>(hit->object);
      t->click = FindHandler<IPointerClickHandler>(hit->object);
      t->drag = FindHandler<IDragHandler>(hit->object);
      t->pressPosition = event.position;
      t->last = event.position;
      Tracked& tracked = *t;
      tracked_[id] = std::move(t);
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
      t.last = event.position;
      Component* drag = t.drag.get();
      if (drag == nullptr) return;
      auto* handler = dynamic_cast<IDragHandler*>(drag);
      if (!t.dragging) {
        const bool far = glm::length(event.position - t.pressPosition) >= dragThreshold;
        if (handler->UsesDragThreshold() && !far) return;
        t.dragging = true;
        if (t.press.get() != drag) {
          // Another control takes the pointer over: the press ends without a click.
          if (auto* up = dynamic_cast<IPointerUpHandler*>(t.press.get())) up->OnPointerUp(data);
          t.press.reset();
          t.eligibleForClick = false;
        }
        handler->OnBeginDrag(data);
      }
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

void InterfaceSystem::Release(int pointerId, Tracked& tracked, Vector2 position,
                              bool allowClick) {
  Tracked t = std::move(tracked);
  tracked_.erase(pointerId);
  PointerEventData data{pointerId, position, t.pressPosition, position - t.last};
  if (t.dragging) {
    if (auto* drag = dynamic_cast<IDragHandler*>(t.drag.get())) drag->OnEndDrag(data);
  }
  if (auto* up = dynamic_cast<IPointerUpHandler*>(t.press.get())) up->OnPointerUp(data);
  if (!allowClick || !t.eligibleForClick || !t.click) return;
  const Element* hit = Raycast(position);
  if (hit == nullptr || FindHandler<IPointerClickHandler>(hit->object) != t.click.get()) return;
  if (auto* click = dynamic_cast<IPointerClickHandler*>(t.click.get())) {
    click->OnPointerClick(PointerEvent{PointerEvent::Kind::Up, position, pointerId});
  }
}

void InterfaceSystem::Navigate() {
  InputState& input = engine_->input();
  Vector2 direction{0.0f};
  if (input.GetKeyDown(KeyCode::LeftArrow)) direction = {-1.0f, 0.0f};
  if (input.GetKeyDown(KeyCode::RightArrow)) direction = {1.0f, 0.0f};
  if (input.GetKeyDown(KeyCode::UpArrow)) direction = {0.0f, -1.0f};  // screen y points down
  if (input.GetKeyDown(KeyCode::DownArrow)) direction = {0.0f, 1.0f};
  const bool submit = input.GetKeyDown(KeyCode::Return) || input.GetButtonDown("Action");
  if (direction == Vector2{0.0f} && !submit) return;

  Selectable* current = selected_.get();
  if (current != nullptr && !current->isActiveAndEnabled()) current = nullptr;
  if (direction != Vector2{0.0f}) {
    if (current != nullptr && current->IsInteractable() && current->OnNavigate(direction)) return;
    Layout();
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
        if (along <= 0.0f || d2 <= 0.0f) continue;
        const float score = along / d2;
        if (score > bestScore) {
          bestScore = score;
          best = s;
        }
      }
    }
    if (best != nullptr) selected_ = Ref<Selectable>(best);
    return;
  }
  if (current != nullptr && current->IsInteractable()) current->OnSubmit();
}

// ------------------------------------------------------------------------------------------
// Drawing

namespace {

struct Painter {
  SDL_Renderer* renderer;

  void SetClip(const Rect& clip, const Rect& screen) {
    if (clip == screen) {
      SDL_RenderSetClipRect(renderer, nullptr);
      return;
    }
    const int x0 = static_cast<int>(std::floor(clip.x + 0.5f));
    const int y0 = static_cast<int>(std::floor(clip.y + 0.5f));
    const int x1 = static_cast<int>(std::floor(clip.x + clip.width + 0.5f));
    const int y1 = static_cast<int>(std::floor(clip.y + clip.height + 0.5f));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer, &r);
  }

  static SDL_Rect Snap(float x, float y, float w, float h) {
    const int x0 = static_cast<int>(std::lround(x));
    const int y0 = static_cast<int>(std::lround(y));
    const int x1 = static_cast<int>(std::lround(x + w));
    const int y1 = static_cast<int>(std::lround(y + h));
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
  }

  void Fill(const SDL_Rect& r, const Color& c) {
    if (r.w <= 0 || r.h <= 0) return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
    SDL_RenderFillRect(renderer, &r);
  }

  void Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, const Color& c) {
    if (dst.w <= 0.0f || dst.h <= 0.0f) return;
    SDL_SetTextureColorMod(texture, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(texture, Channel(c.a));
    SDL_RenderCopyF(renderer, texture, src, &dst);
  }

  // A plain rectangle with corners rounded by radius pixels, from quarters of the disc.
  void Rounded(SDL_Texture* disc, const Rect& r, float radius, const Color& c) {
    const SDL_Rect box = Snap(r.x, r.y, r.width, r.height);
    const int rad = std::min({static_cast<int>(std::lround(radius)), box.w / 2, box.h / 2});
    if (disc == nullptr || rad <= 0) {
      Fill(box, c);
      return;
    }
    Fill(SDL_Rect{box.x + rad, box.y, box.w - 2 * rad, box.h}, c);
    Fill(SDL_Rect{box.x, box.y + rad, rad, box.h - 2 * rad}, c);
    Fill(SDL_Rect{box.x + box.w - rad, box.y + rad, rad, box.h - 2 * rad}, c);
    const int half = kDiscSize / 2;
    const float fr = static_cast<float>(rad);
    const SDL_Rect quarters[4] = {
        {0, 0, half, half}, {half, 0, half, half}, {0, half, half, half}, {half, half, half, half}};
    const SDL_FRect places[4] = {
        {static_cast<float>(box.x), static_cast<float>(box.y), fr, fr},
        {static_cast<float>(box.x + box.w - rad), static_cast<float>(box.y), fr, fr},
        {static_cast<float>(box.x), static_cast<float>(box.y + box.h - rad), fr, fr},
        {static_cast<float>(box.x + box.w - rad), static_cast<float>(box.y + box.h - rad), fr, fr}};
    for (int i = 0; i < 4; ++i) Copy(disc, &quarters[i], places[i], c);
  }

  // A pie of `amount` of the rectangle, turning from `origin` (0 bottom, 1 right, 2 top,
  // 3 left), textured when a texture is given.
  void Radial(SDL_Texture* texture, const Rect& r, float amount, int origin, bool clockwise,
              const Color& c) {
    if (amount <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return;
    const Vector2 centre = r.center();
    const float hw = r.width * 0.5f;
    const float hh = r.height * 0.5f;
    // Screen angles: 0 to the right, growing clockwise on screen (y points down).
    const float startAngles[4] = {90.0f, 0.0f, 270.0f, 180.0f};
    const float start = glm::radians(startAngles[std::clamp(origin, 0, 3)]);
    const float sweep = glm::radians(360.0f * std::min(amount, 1.0f)) * (clockwise ? 1.0f : -1.0f);
    // Steps of at most 5 degrees, plus the rectangle's corners so its edges stay straight.
    std::vector<float> angles;
    const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(sweep) / glm::radians(5.0f))));
    for (int i = 0; i <= steps; ++i) {
      angles.push_back(start + sweep * static_cast<float>(i) / static_cast<float>(steps));
    }
    const float corner = std::atan2(hh, hw);
    const float pi = glm::pi<float>();
    for (float base : {corner, pi - corner, pi + corner, 2.0f * pi - corner}) {
      for (float k = -2.0f; k <= 2.0f; k += 1.0f) {
        const float a = base + k * 2.0f * pi;
        if ((a - start) * (clockwise ? 1.0f : -1.0f) > 0.0f &&
            std::abs(a - start) < std::abs(sweep)) {
          angles.push_back(a);
        }
      }
    }
    std::sort(angles.begin(), angles.end(), [clockwise](float a, float b) {
      return clockwise ? a < b : a > b;
    });
    const SDL_Color col{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
    auto vertex = [&](Vector2 p) {
      SDL_Vertex v;
      v.position = SDL_FPoint{p.x, p.y};
      v.color = col;
      v.tex_coord = SDL_FPoint{(p.x - r.x) / r.width, (p.y - r.y) / r.height};
      return v;
    };
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    vertices.push_back(vertex(centre));
    for (float a : angles) {
      const Vector2 d{std::cos(a), std::sin(a)};
      const float tx = std::abs(d.x) > 1e-6f ? hw / std::abs(d.x) : 1e30f;
      const float ty = std::abs(d.y) > 1e-6f ? hh / std::abs(d.y) : 1e30f;
      vertices.push_back(vertex(centre + d * std::min(tx, ty)));
    }
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
      indices.insert(indices.end(), {0, i, i + 1});
    }
    if (texture != nullptr) {
      SDL_SetTextureColorMod(texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
  }
};

}  // namespace

void InterfaceSystem::Draw() {
  stats_ = DrawStats{};
  if (engine_ == nullptr) return;
  Display* display = engine_->GetSystem<Display>();
  if (display == nullptr) return;
  resources_->Use(DisplayRenderer(*display));
  Layout();
  for (const Element& e : elements_) DrawElement(*display, e);
  SDL_RenderSetClipRect(resources_->renderer, nullptr);
  stats_.elements = static_cast<int>(elements_.size());
}

void InterfaceSystem::DrawElement(Display& /*display*/, const Element& e) {
  Painter painter{resources_->renderer};
  const Rect full{0.0f, 0.0f, screenSize().x, screenSize().y};
  if (e.clip.width <= 0.0f || e.clip.height <= 0.0f) return;
  bool clipSet = false;
  for (const auto& c : e.object->components()) {
    auto* graphic = dynamic_cast<Graphic*>(c.get());
    if (graphic == nullptr || !graphic->isActiveAndEnabled() || graphic->destroyPending()) continue;
    Color colour = Times(graphic->color, graphic->tint());
    colour.a *= e.alpha;
    if (!(colour.a > 0.0f)) continue;
    if (!clipSet) {
      painter.SetClip(e.clip, full);
      clipSet = true;
    }
    ++stats_.graphics;
    const Rect& r = e.screen;
    if (auto* image = dynamic_cast<Image*>(graphic)) {
      SDL_Texture* texture = resources_->SpriteTexture(*image);
      const float amount = image->type == ImageType::Filled ? image->effectiveFillAmount() : 1.0f;
      if (amount <= 0.0f) continue;
      if (image->type == ImageType::Filled && image->fillMethod == FillMethod::Radial360 &&
          amount < 1.0f) {
        painter.Radial(texture, r, amount, image->fillOrigin, image->fillClockwise, colour);
        continue;
      }
      // A straight fill keeps the part from its origin: a cut of the rectangle and the picture.
      Rect part = r;
      float u0 = 0.0f;
      float u1 = 1.0f;
      float v0 = 0.0f;
      float v1 = 1.0f;
      if (image->type == ImageType::Filled && amount < 1.0f) {
        const bool fromEnd = image->fillOrigin == 1;
        if (image->fillMethod == FillMethod::Horizontal) {
          part.width = r.width * amount;
          if (fromEnd) part.x = r.x + r.width - part.width;
          u0 = fromEnd ? 1.0f - amount : 0.0f;
          u1 = fromEnd ? 1.0f : amount;
        } else {
          part.height = r.height * amount;
          if (!fromEnd) part.y = r.y + r.height - part.height;  // from the bottom
          v0 = fromEnd ? 0.0f : 1.0f - amount;
          v1 = fromEnd ? amount : 1.0f;
        }
      }
      if (texture == nullptr) {
        if (image->cornerRadius > 0.0f && amount >= 1.0f) {
          painter.Rounded(resources_->Disc(false), part, image->cornerRadius * e.pixelsPerUnit,
                          colour);
        } else {
          painter.Fill(Painter::Snap(part.x, part.y, part.width, part.height), colour);
        }
        continue;
      }
      int tw = 0;
      int th = 0;
      SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
      const SDL_Rect src{static_cast<int>(std::lround(u0 * static_cast<float>(tw))),
                         static_cast<int>(std::lround(v0 * static_cast<float>(th))),
                         std::max(1, static_cast<int>(std::lround((u1 - u0) * static_cast<float>(tw)))),
                         std::max(1, static_cast<int>(std::lround((v1 - v0) * static_cast<float>(th))))};
      painter.Copy(texture, &src, SDL_FRect{part.x, part.y, part.width, part.height}, colour);
    } else if (auto* text = dynamic_cast<Text*>(graphic)) {
      if (text->text.empty()) continue;
      ++stats_.texts;
      const int size = std::clamp(
          static_cast<int>(std::lround(static_cast<float>(std::max(1, text->fontSize)) *
                                       e.pixelsPerUnit)),
          1, Fonts::kMaxSize);
      const int wrapWidth = text->wrap ? std::max(1, static_cast<int>(std::floor(r.width))) : 0;
      TextPictureCache& pic = resources_->TextPicture(*text, size, wrapWidth);
      if (pic.lines.empty()) continue;
      const int anchor = std::clamp(static_cast<int>(text->alignment), 0, 8);
      const int row = anchor / 3;
      const int column = anchor % 3;
      const float step = static_cast<float>(pic.lineSkip) * pic.lineSpacing;
      const float blockHeight =
          step * static_cast<float>(pic.lines.size() - 1) + static_cast<float>(pic.fontHeight);
      float y = r.y + (r.height - blockHeight) * 0.5f * static_cast<float>(row);
      for (const TextLine& line : pic.lines) {
        if (line.texture != nullptr) {
          const float x = r.x + (r.width - static_cast<float>(line.width)) * 0.5f *
                                    static_cast<float>(column);
          painter.Copy(line.texture, nullptr,
                       SDL_FRect{std::round(x), std::round(y), static_cast<float>(line.width),
                                 static_cast<float>(line.height)},
                       colour);
        }
        y += step;
      }
    }
  }
}

}  // namespace zg::engine
