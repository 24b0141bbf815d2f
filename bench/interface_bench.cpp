// Drawing cost of the interface: a level HUD of about sixty elements (counters, hearts, the
// stamina bar, the letters, the pause and power-up buttons, the joystick and the skill buttons)
// at 1280 × 720 with the software renderer, as headless runs and screenshots draw it.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/interface/on_screen_controls.h"
#include "platform/interface/ui_canvas.h"
#include "platform/interface/ui_graphics.h"
#include "platform/interface/ui_system.h"
#include "platform/interface/ui_widgets.h"
#include "platform/rendering/display.h"

namespace zg::engine {
namespace {

struct Hud {
  Text* clock = nullptr;
  Text* bones = nullptr;
  Text* coins = nullptr;
  Slider* stamina = nullptr;
  int elements = 0;
};

GameObject* Element(Hud& hud, const char* name, GameObject* parent, Vector2 anchor, Vector2 pos,
                    Vector2 size) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetParent(&parent->transform(), false);
  auto* r = go->AddComponent<RectTransform>();
  r->anchorMin = r->anchorMax = r->pivot = anchor;
  r->anchoredPosition = pos;
  r->sizeDelta = size;
  ++hud.elements;
  return go;
}

Text* Label(Hud& hud, GameObject* parent, const std::string& s, int size, bool bold = false) {
  GameObject* go = Element(hud, "Label", parent, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* r = go->GetComponent<RectTransform>();
  r->anchorMin = Vector2{0, 0};
  r->anchorMax = Vector2{1, 1};
  auto* t = go->AddComponent<Text>();
  t->text = s;
  t->fontSize = size;
  t->bold = bold;
  t->alignment = TextAnchor::MiddleCenter;
  return t;
}

Image* Picture(GameObject* go, Color c, const char* sprite = "", float radius = 0) {
  auto* i = go->AddComponent<Image>();
  i->color = c;
  i->sprite = sprite;
  i->cornerRadius = radius;
  return i;
}

Hud MakeHud() {
  Hud hud;
  GameObject* canvas = GameObject::Create("HUD");
  canvas->AddComponent<Canvas>();
  const Color panel{0.1f, 0.15f, 0.3f, 0.8f};
  // Counters along the top left: icon, number, and a panel behind.
  const char* counters[] = {"Coins", "Bones", "Balloons"};
  for (int i = 0; i < 3; ++i) {
    GameObject* box = Element(hud, counters[i], canvas, {0, 1},
                              {20.0f + 210.0f * static_cast<float>(i), -20}, {190, 60});
    Picture(box, panel, "", 16);
    Picture(Element(hud, "Icon", box, {0, 0.5f}, {10, 0}, {44, 44}), {1, 0.8f, 0.2f, 1}, "Circle");
    Text* t =
        Label(hud, Element(hud, "Count", box, {1, 0.5f}, {-10, 0}, {120, 50}), "1234", 30, true);
    if (i == 0) hud.coins = t;
    if (i == 1) hud.bones = t;
  }
  // The clock and the required time.
  GameObject* clock = Element(hud, "Clock", canvas, {0.5f, 1}, {0, -20}, {220, 60});
  Picture(clock, panel, "", 16);
  hud.clock = Label(hud, clock, "01:23", 32, true);
  Label(hud, Element(hud, "Required", canvas, {0.5f, 1}, {0, -86}, {220, 30}), "Tiempo: 02:00", 20);
  // Hearts.
  for (int i = 0; i < 5; ++i) {
    Picture(Element(hud, "Heart", canvas, {1, 1}, {-320.0f + 60.0f * static_cast<float>(i), -24},
                    {50, 50}),
            {0.9f, 0.2f, 0.3f, i < 3 ? 1.0f : 0.35f}, "Circle");
  }
  // The power-ups in store, each with its count.
  const char* powers[] = {"Magnet", "Shield", "Speed"};
  for (int i = 0; i < 3; ++i) {
    GameObject* p = Element(hud, powers[i], canvas, {0, 1},
                            {20.0f + 70.0f * static_cast<float>(i), -170}, {60, 60});
    Picture(p, {0.95f, 0.95f, 1, 0.9f}, "Circle");
    Label(hud, p, std::to_string(i + 1), 26, true)->color = Color{0.1f, 0.15f, 0.3f, 1};
  }
  // The stamina bar: background, fill, handle and its caption.
  GameObject* bar = Element(hud, "Stamina", canvas, {1, 1}, {-20, -90}, {300, 26});
  Picture(bar, {0.2f, 0.2f, 0.25f, 1}, "", 13);
  GameObject* fill = Element(hud, "Fill", bar, {0, 0}, {0, 0}, {0, 0});
  Picture(fill, {0.2f, 0.8f, 0.3f, 1}, "", 13);
  GameObject* handle = Element(hud, "Handle", bar, {0, 0}, {0, 0}, {30, 10});
  Picture(handle, {1, 1, 1, 1}, "Circle");
  hud.stamina = bar->AddComponent<Slider>();
  hud.stamina->fillRect = fill->GetComponent<RectTransform>();
  hud.stamina->handleRect = handle->GetComponent<RectTransform>();
  hud.stamina->set_maxValue(100);
  hud.stamina->set_value(70);
  Label(hud, Element(hud, "Caption", canvas, {1, 1}, {-330, -90}, {120, 26}), "Energía", 20);
  // The letters G, I, X, O.
  GameObject* letters = Element(hud, "Letters", canvas, {0.5f, 1}, {0, -130}, {300, 70});
  Picture(letters, panel, "", 20);
  const char* names[] = {"G", "I", "X", "O"};
  for (int i = 0; i < 4; ++i) {
    GameObject* l = Element(hud, names[i], letters, {0, 0.5f},
                            {15.0f + 72.0f * static_cast<float>(i), 0}, {56, 56});
    Picture(l, {1, 1, 1, i < 2 ? 1.0f : 0.3f}, "Circle");
    Label(hud, l, names[i], 34, true)->color = Color{0.1f, 0.15f, 0.3f, 1};
  }
  // Pause and power-up buttons with captions, and a radial power-up timer.
  const char* buttons[] = {"Pause", "Power-ups"};
  for (int i = 0; i < 2; ++i) {
    GameObject* b = Element(hud, buttons[i], canvas, {0, 1},
                            {20.0f + 130.0f * static_cast<float>(i), -100}, {120, 56});
    Picture(b, {0.2f, 0.6f, 0.9f, 1}, "", 14);
    b->AddComponent<Button>();
    Label(hud, b, buttons[i], 20, true);
  }
  GameObject* timer = Element(hud, "Magnet", canvas, {0, 1}, {280, -100}, {56, 56});
  Image* t = Picture(timer, {1, 0.6f, 0.1f, 1}, "Circle");
  t->type = ImageType::Filled;
  t->fillMethod = FillMethod::Radial360;
  t->fillAmount = 0.4f;
  // The joystick and the four skill buttons.
  GameObject* stick = Element(hud, "Joystick", canvas, {0, 0}, {40, 40}, {230, 230});
  Picture(stick, {1, 1, 1, 0.25f}, "Circle");
  GameObject* knob = Element(hud, "Knob", stick, {0.5f, 0.5f}, {0, 0}, {100, 100});
  Picture(knob, {1, 1, 1, 0.8f}, "Circle");
  stick->AddComponent<OnScreenJoystick>()->knob = knob->GetComponent<RectTransform>();
  const char* skills[] = {"Jump", "Bark", "Dig", "Sniff"};
  for (int i = 0; i < 4; ++i) {
    const int column = i % 2;  // a two by two block from the corner
    const int row = i / 2;
    GameObject* s = Element(
        hud, skills[i], canvas, {1, 0},
        {-40.0f - 150.0f * static_cast<float>(column), 40.0f + 150.0f * static_cast<float>(row)},
        {130, 130});
    Picture(s, {0.2f + 0.2f * static_cast<float>(i), 0.6f, 0.4f, 0.9f}, "Circle");
    s->AddComponent<OnScreenButton>()->button = skills[i];
    Label(hud, s, skills[i], 24, true);
  }
  // A hint line at the bottom.
  GameObject* hint = Element(hud, "Hint", canvas, {0.5f, 0}, {0, 30}, {560, 60});
  Picture(hint, panel, "", 18);
  Label(hud, hint, "¡Ladra para despertar al guardián! Bark to wake the guard.", 22);
  return hud;
}

// The HUD on a headless 1280 × 720 display, laid out by one frame.
struct HudOnDisplay {
  HudOnDisplay() {
    Log::SetConsole(false);
    display = Display::Open(engine, {.headless = true, .width = 1280, .height = 720});
    engine.AddSystem(display);
    hud = MakeHud();
    engine.Frame(1.0f / 30.0f);
  }
  InterfaceSystem& ui() { return InterfaceSystem::Of(engine); }
  Engine engine;
  std::shared_ptr<Display> display;
  Hud hud;
};

// The interface alone, drawn again with nothing changed (texts come from their caches).
void BM_DrawHud(benchmark::State& state) {
  HudOnDisplay on;
  InterfaceSystem& ui = on.ui();
  ui.DrawNow(*on.display);
  for (auto _ : state) ui.DrawNow(*on.display);
  state.counters["elements"] = static_cast<double>(ui.lastDraw().elements);
  state.counters["texts"] = static_cast<double>(ui.lastDraw().texts);
}
BENCHMARK(BM_DrawHud)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// One counter changed each frame (a bone taken): its text is made again, and the kept picture
// of the interface is composed again only around it.
void BM_DrawHudWithAChangedCounter(benchmark::State& state) {
  HudOnDisplay on;
  Hud& hud = on.hud;
  InterfaceSystem& ui = on.ui();
  Display* display = on.display.get();
  int n = 0;
  for (auto _ : state) {
    hud.bones->text = std::to_string(++n % 1000);
    ui.DrawNow(*display);
  }
  state.counters["composed_px"] = static_cast<double>(ui.lastDraw().pixelsComposed);
}
BENCHMARK(BM_DrawHudWithAChangedCounter)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// As a level plays: the clock, the counters and the stamina change every frame, so three
// texts are laid out and rendered again each time.
void BM_DrawHudWithChangingCounters(benchmark::State& state) {
  HudOnDisplay on;
  Hud& hud = on.hud;
  InterfaceSystem& ui = on.ui();
  Display* display = on.display.get();
  int n = 0;
  for (auto _ : state) {
    ++n;
    hud.clock->text = std::to_string(n / 60) + ":" + std::to_string(n % 60);
    hud.bones->text = std::to_string(n % 1000);
    hud.coins->text = std::to_string(n % 777);
    hud.stamina->set_value(static_cast<float>(n % 100));
    ui.DrawNow(*display);
  }
  state.counters["composed_px"] = static_cast<double>(ui.lastDraw().pixelsComposed);
}
BENCHMARK(BM_DrawHudWithChangingCounters)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// A whole headless frame that draws: the display's clear, the interface, the picture flushed.
void BM_FrameDrawingHud(benchmark::State& state) {
  Log::SetConsole(false);
  Engine engine;
  auto display = Display::Open(
      engine, {.headless = true, .width = 1280, .height = 720, .keepLastFrame = true});
  engine.AddSystem(display);
  MakeHud();
  engine.Frame(1.0f / 30.0f);
  for (auto _ : state) engine.Frame(1.0f / 30.0f);
  state.counters["elements"] = static_cast<double>(InterfaceSystem::Of(engine).lastDraw().elements);
}
BENCHMARK(BM_FrameDrawingHud)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace zg::engine
