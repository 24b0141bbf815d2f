// The interface: layout, pointer routing, the controls, the on-screen controls and the picture.
// Scenes are built in code (or from small descriptions) on a fresh engine, pointer events are fed
// between frames as devices would feed them, and results are read after each frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_loader.h"
#include "platform/input/input_script.h"
#include "platform/interface/event_system.h"
#include "platform/interface/on_screen_controls.h"
#include "platform/interface/rect_transform.h"
#include "platform/interface/ui_canvas.h"
#include "platform/interface/ui_graphics.h"
#include "platform/interface/ui_system.h"
#include "platform/interface/ui_widgets.h"
#include "platform/rendering/camera.h"
#include "platform/rendering/display.h"
#include "platform/rendering/render_image.h"
#include "platform/rendering/render_system.h"
#include "platform/rendering/renderer.h"
#include "platform/rendering/sprite.h"

namespace zg::engine {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

void ExpectRectNear(const Rect& actual, const Rect& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
  EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
  EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

// Builds interfaces in code. Without a display the canvases scale to 1280 × 720, so a canvas
// made for that size maps one canvas unit to one pixel.
class Interface : public ::testing::Test {
 protected:
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
  }
  void Down(Vector2 p, int id = 0) { input().PushPointer({PointerEvent::Kind::Down, p, id}); }
  void Move(Vector2 p, int id = 0) { input().PushPointer({PointerEvent::Kind::Move, p, id}); }
  void Up(Vector2 p, int id = 0) { input().PushPointer({PointerEvent::Kind::Up, p, id}); }
  void Tap(Vector2 p, int id = 0) {
    Down(p, id);
    Up(p, id);
    Step();
  }
  InputState& input() { return engine.input(); }
  // Makes the objects of a description as a scene load would: fields first, then Awake.
  GameObject* Build(const Json& description) {
    Assets::RegisterTemplate("InterfaceTestObjects", description);
    GameObject* root = Instantiate(*Assets::Template("InterfaceTestObjects"));
    Assets::UnregisterTemplate("InterfaceTestObjects");
    return root;
  }

  GameObject* MakeCanvas(int sortingOrder = 0, const std::string& name = "Canvas") {
    GameObject* go = GameObject::Create(name);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return go;
  }
  // An element placed by its screen rectangle (pixels, top-left origin) at scale 1.
  GameObject* MakeElement(const std::string& name, GameObject* parent, Rect screen) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&parent->transform(), false);
    auto* r = go->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = r->pivot = Vector2{0.0f, 1.0f};
    r->anchoredPosition = Vector2{screen.x, -screen.y};
    r->sizeDelta = Vector2{screen.width, screen.height};
    return go;
  }
  Button* MakeButton(const std::string& name, GameObject* parent, Rect screen, int* clicks) {
    GameObject* go = MakeElement(name, parent, screen);
    go->AddComponent<Image>();
    auto* b = go->AddComponent<Button>();
    if (clicks != nullptr) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }

  Engine engine;
  LogCapture log;
};

// ------------------------------------------------------------------------------------------
// Layout

TEST(InterfaceLayout, AnchorsFollowTheWindowUnderTwoSizes) {
  struct Size {
    int width;
    int height;
  };
  for (const Size size : {Size{1280, 720}, Size{640, 480}}) {
    Engine engine;
    LogCapture log;
    auto display =
        Display::Open(engine, {.headless = true, .width = size.width, .height = size.height});
    ASSERT_TRUE(display);
    engine.AddSystem(display);
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();  // made for 1280 × 720, matching width and height half each
    auto add = [&](const char* name, GameObject* parent, Vector2 aMin, Vector2 aMax, Vector2 pivot,
                   Vector2 pos, Vector2 sizeDelta) {
      GameObject* go = GameObject::Create(name);
      go->transform().SetParent(&parent->transform(), false);
      auto* r = go->AddComponent<RectTransform>();
      r->anchorMin = aMin;
      r->anchorMax = aMax;
      r->pivot = pivot;
      r->anchoredPosition = pos;
      r->sizeDelta = sizeDelta;
      return r;
    };
    RectTransform* panel = add("Panel", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    RectTransform* corner = add("Corner", root, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50});
    RectTransform* bottom =
        add("Bottom", root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 20}, {200, 40});
    RectTransform* half =
        add("LeftHalf", &panel->gameObject(), {0, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {0, 30});
    RectTransform* shrunk = add("Shrunk", root, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 100});
    shrunk->transform().set_localScale(Vector3{0.5f, 0.5f, 1.0f});
    RectTransform* inShrunk =
        add("InShrunk", &shrunk->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});

    const float w = static_cast<float>(size.width);
    const float h = static_cast<float>(size.height);
    const float f = std::sqrt(w / 1280.0f * h / 720.0f);  // match 0.5: the geometric mean
    const std::string at = std::to_string(size.width) + "x" + std::to_string(size.height);
    ExpectRectNear(*panel->ScreenRect(), {10 * f, 10 * f, w - 20 * f, h - 20 * f}, "panel " + at);
    ExpectRectNear(*corner->ScreenRect(), {w - 110 * f, 10 * f, 100 * f, 50 * f}, "corner " + at);
    ExpectRectNear(*bottom->ScreenRect(), {w / 2 - 100 * f, h - 60 * f, 200 * f, 40 * f},
                   "bottom " + at);
    ExpectRectNear(*half->ScreenRect(), {10 * f, h / 2 - 15 * f, (w - 20 * f) / 2, 30 * f},
                   "half " + at);
    // Scaled about its pivot (bottom-left), children included.
    ExpectRectNear(*shrunk->ScreenRect(), {0, h - 50 * f, 100 * f, 50 * f}, "shrunk " + at);
    ExpectRectNear(*inShrunk->ScreenRect(), *shrunk->ScreenRect(), "inside shrunk " + at);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
  }
}

// The canvas size in units and the pixels per unit, by mode, over landscape and portrait
// pictures: expand keeps the reference size inside the canvas both ways, and turning with the
// screen makes a portrait picture's canvas 720 units across.
TEST_F(Interface, CanvasesScaleByModeAndTurnWithAPortraitScreen) {
  struct Case {
    Vector2 screen;
    ScreenMatchMode mode;
    bool turn;
    Vector2 units;  // the canvas in canvas units
  };
  const ScreenMatchMode match = ScreenMatchMode::MatchWidthOrHeight;
  const ScreenMatchMode expand = ScreenMatchMode::Expand;
  const Case cases[] = {
      {{1280, 720}, expand, true, {1280, 720}},
      {{2400, 1080}, match, false, {1600 / std::sqrt(1.25f), 720 / std::sqrt(1.25f)}},
      {{2400, 1080}, expand, true, {1600, 720}},        // the height sets the scale
      {{2048, 1536}, expand, true, {1280, 960}},        // the width does
      {{1080, 1920}, expand, false, {1280, 2275.56f}},  // not turned: small on a phone
      {{1080, 1920}, expand, true, {720, 1280}},
      {{1536, 2048}, expand, true, {960, 1280}},
  };
  auto& ui = InterfaceSystem::Of(engine);
  GameObject* go = MakeCanvas();
  auto* canvas = go->GetComponent<Canvas>();
  for (const Case& c : cases) {
    ui.set_fallbackScreenSize(c.screen);
    canvas->screenMatchMode = c.mode;
    canvas->turnWithScreen = c.turn;
    const Rect root = canvas->RootPlacement().layout;
    const std::string at = std::to_string(static_cast<int>(c.screen.x)) + "x" +
                           std::to_string(static_cast<int>(c.screen.y)) +
                           (c.mode == expand ? " expand" : " match") + (c.turn ? " turned" : "");
    EXPECT_NEAR(root.width, c.units.x, 0.05f) << at;
    EXPECT_NEAR(root.height, c.units.y, 0.05f) << at;
    EXPECT_NEAR(root.width * canvas->scaleFactor(), c.screen.x, 0.05f) << at << ": one scale";
    EXPECT_EQ(canvas->RootPlacement().portrait, c.screen.y > c.screen.x) << at;
  }
}

// A portrait placement moves and shrinks its element on a portrait canvas only, keeps the
// fields it does not give, and shrinks about the pivot, children included.
TEST_F(Interface, PortraitLayoutPlacesAndShrinksOnlyInPortrait) {
  auto& ui = InterfaceSystem::Of(engine);
  GameObject* root = MakeCanvas();
  auto* canvas = root->GetComponent<Canvas>();
  canvas->screenMatchMode = ScreenMatchMode::Expand;
  canvas->turnWithScreen = true;
  auto add = [&](const char* name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&parent->transform(), false);
    auto* r = go->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = r->pivot = anchor;
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    return go;
  };
  // A clock at the top centre that moves right in portrait, and a wide panel that shrinks.
  GameObject* clock = add("Clock", root, {0.5f, 1}, {0, -12}, {196, 60});
  auto* moved = clock->AddComponent<PortraitLayout>();
  moved->anchoredPosition = {90, -12};
  GameObject* panel = add("Panel", root, {0.5f, 0.5f}, {0, 0}, {820, 550});
  auto* fit = panel->AddComponent<PortraitLayout>();
  fit->shrinkToFit = true;
  fit->margin = 10;
  GameObject* button = add("Button", panel, {0, 0}, {0, 0}, {100, 100});
  panel->transform().set_localScale(Vector3{0.5f, 0.5f, 1});  // an animation's pop, on top

  ui.set_fallbackScreenSize({1280, 720});
  ExpectRectNear(*clock->GetComponent<RectTransform>()->CanvasRect(), {542, 648, 196, 60},
                 "landscape clock");
  ExpectRectNear(*panel->GetComponent<RectTransform>()->CanvasRect(), {435, 222.5f, 410, 275},
                 "landscape panel: only the animation's scale");

  ui.set_fallbackScreenSize({1080, 1920});  // 720 x 1280 units
  ExpectRectNear(*clock->GetComponent<RectTransform>()->CanvasRect(), {352, 1208, 196, 60},
                 "portrait clock: moved, size and anchors kept");
  const float k = 700.0f / 820.0f;  // the panel fits 720 less the margins
  ExpectRectNear(*panel->GetComponent<RectTransform>()->CanvasRect(),
                 {360 - 410 * k * 0.5f, 640 - 275 * k * 0.5f, 820 * k * 0.5f, 550 * k * 0.5f},
                 "portrait panel: shrunk about its centre, times the animation's scale");
  const Rect b = *button->GetComponent<RectTransform>()->CanvasRect();
  EXPECT_NEAR(b.width, 100 * k * 0.5f, 0.01f) << "children shrink with it";
  EXPECT_NEAR(b.width, b.height, 0.01f) << "and keep their shape";

  fit->set_enabled(false);
  EXPECT_NEAR(panel->GetComponent<RectTransform>()->CanvasRect()->width, 410, 0.01f)
      << "a disabled portrait placement does nothing";
}

TEST(SpriteRect, StretchFitAndCoverKeepTheSpritesShapeCentred) {
  const Vector2 wide{640, 360};  // a 16:9 picture
  struct Case {
    Rect box;
    ImageScaleMode mode;
    Rect expected;
  };
  const Case cases[] = {
      {{0, 0, 720, 1280}, ImageScaleMode::Stretch, {0, 0, 720, 1280}},
      {{0, 0, 720, 1280}, ImageScaleMode::Fit, {0, 437.5f, 720, 405}},
      {{0, 0, 720, 1280}, ImageScaleMode::Cover, {-777.78f, 0, 2275.56f, 1280}},
      {{10, 20, 1600, 720}, ImageScaleMode::Cover, {10, -70, 1600, 900}},
      {{10, 20, 1600, 720}, ImageScaleMode::Fit, {170, 20, 1280, 720}},
  };
  for (const Case& c : cases) {
    const Rect r = SpriteRectIn(c.box, wide, c.mode);
    ExpectRectNear(r, c.expected, "mode " + std::to_string(static_cast<int>(c.mode)));
  }
  ExpectRectNear(SpriteRectIn({0, 0, 50, 50}, {0, 0}, ImageScaleMode::Cover), {0, 0, 50, 50},
                 "a sprite without a size stretches");
}

TEST_F(Interface, LayoutGroupsLineChildrenUpAndFitTheirContent) {
  GameObject* canvas = MakeCanvas();
  GameObject* row = MakeElement("Row", canvas, {100, 100, 10, 60});
  auto* group = row->AddComponent<LayoutGroup>();
  group->padding = RectOffset{10, 6, 5, 0};
  group->spacing = 4;
  group->fitToContent = true;
  GameObject* a = MakeElement("A", row, {0, 0, 50, 20});
  GameObject* b = MakeElement("B", row, {0, 0, 30, 40});
  GameObject* hidden = MakeElement("Hidden", row, {0, 0, 500, 500});
  hidden->SetActive(false);

  GameObject* column = MakeElement("Column", canvas, {400, 100, 100, 200});
  auto* vertical = column->AddComponent<LayoutGroup>();
  vertical->axis = LayoutAxis::Vertical;
  vertical->spacing = 10;
  vertical->childAlignment = TextAnchor::MiddleCenter;
  GameObject* c = MakeElement("C", column, {0, 0, 40, 30});
  GameObject* d = MakeElement("D", column, {0, 0, 60, 50});
  InterfaceSystem::Of(engine).Layout();

  auto screen = [](GameObject* go) { return *go->GetComponent<RectTransform>()->ScreenRect(); };
  ExpectRectNear(screen(row), {100, 100, 100, 60}, "the row fits its two visible children");
  ExpectRectNear(screen(a), {110, 105, 50, 20}, "a");
  ExpectRectNear(screen(b), {164, 105, 30, 40}, "b");
  // 30 + 10 + 50 = 90 tall, centred in 200: starts 55 down; each child centred across.
  ExpectRectNear(screen(c), {430, 155, 40, 30}, "c");
  ExpectRectNear(screen(d), {420, 195, 60, 50}, "d");
}

// ------------------------------------------------------------------------------------------
// Pointer routing

TEST_F(Interface, ButtonsClickOnlyWhenPressedAndReleasedOverThemAndInteractable) {
  struct Case {
    const char* what;
    Vector2 down;
    Vector2 up;
    bool interactable;
    bool groupInteractable;
    int clicks;
    bool usedOnDown;
    bool usedOnUp;
  };
  const Case cases[] = {
      {"down and up inside", {150, 130}, {250, 150}, true, true, 1, true, true},
      {"released outside", {150, 130}, {600, 500}, true, true, 0, true, true},
      {"pressed outside, released inside", {50, 50}, {150, 130}, true, true, 0, false, false},
      {"not interactable", {150, 130}, {150, 130}, false, true, 0, true, true},
      {"in a group that is not interactable", {150, 130}, {150, 130}, true, false, 0, true, true},
  };
  GameObject* canvas = MakeCanvas();
  GameObject* panel = MakeElement("Panel", canvas, {0, 0, 1280, 720});
  auto* group = panel->AddComponent<CanvasGroup>();
  int clicks = 0;
  Button* button = MakeButton("Play", panel, {100, 100, 200, 80}, &clicks);
  for (const Case& c : cases) {
    clicks = 0;
    button->interactable = c.interactable;
    group->interactable = c.groupInteractable;
    Down(c.down);
    Step();
    EXPECT_EQ(input().pointerUsed(), c.usedOnDown) << c.what;
    Up(c.up);
    Step();
    EXPECT_EQ(input().pointerUsed(), c.usedOnUp) << c.what;
    EXPECT_EQ(clicks, c.clicks) << c.what;
  }

  // A tap within one frame gap clicks once; a tap on nothing leaves the pointer to gameplay.
  button->interactable = true;
  group->interactable = true;
  clicks = 0;
  Tap({110, 110});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(input().pointerUsed());
  Tap({900, 600});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(input().pointerUsed());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(Interface, TheTopMostElementTakesThePointerAcrossCanvases) {
  // The front canvas is made first: sortingOrder decides, not the order of creation.
  GameObject* front = MakeCanvas(10, "Front");
  GameObject* back = MakeCanvas(5, "Back");
  int backClicks = 0;
  int laterClicks = 0;
  int frontClicks = 0;
  MakeButton("Back", back, {0, 0, 400, 400}, &backClicks);
  MakeButton("Later sibling", back, {300, 300, 200, 200}, &laterClicks);
  MakeButton("Front", front, {100, 100, 100, 100}, &frontClicks);
  // A label over the front button does not block it.
  MakeElement("Label", front, {0, 0, 400, 400})->AddComponent<Text>()->text = "Hola";

  Tap({150, 150});
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 0);
  Tap({50, 50});
  EXPECT_EQ(backClicks, 1);
  Tap({350, 350});  // both back buttons: the later sibling is drawn on top
  EXPECT_EQ(laterClicks, 1);
  EXPECT_EQ(backClicks, 1);

  front->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Tap({150, 150});
  EXPECT_EQ(backClicks, 2) << "a group that does not block lets the pointer through";
  front->GetComponent<CanvasGroup>()->blocksRaycasts = true;
  front->GetComponent<Canvas>()->sortingOrder = 0;
  Tap({150, 150});
  EXPECT_EQ(backClicks, 3) << "the canvas now behind";
  EXPECT_EQ(frontClicks, 1);
}

TEST_F(Interface, EventsRunSceneListenersFirstAndSurviveListenersChangingThemselves) {
  InterfaceEvent<int> event;
  std::vector<std::string> heard;
  int selfRemoving = 0;
  selfRemoving = event.AddListener([&](int v) {
    heard.push_back("a" + std::to_string(v));
    event.RemoveListener(selfRemoving);
    event.AddListener([&](int w) { heard.push_back("late" + std::to_string(w)); });
  });
  const int removed = event.AddListener([&](int) { heard.emplace_back("never"); });
  event.AddListener([&](int v) {
    heard.push_back("c" + std::to_string(v));
    event.RemoveListener(removed);
  });
  event.RemoveListener(removed);
  event.Invoke(1);
  event.Invoke(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"a1", "c1", "c2", "late2"}));
}

TEST_F(Interface, SceneListenersCallNamedOperationsAndBrokenOnesAreReportedAndSkipped) {
  const Json scene = Json::parse(R"({"objects": [
    {"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}]},
    {"id": 2, "name": "Setter", "parent": 1, "components": [
      {"type": "RectTransform"}, {"type": "Image"},
      {"type": "Button", "fields": {"onClick": [
        {"target": 3, "component": "Slider", "method": "set_value", "argument": 7},
        {"target": 3, "component": "Slider", "method": "NoSuchOperation"},
        {"target": 2, "component": "Slider", "method": "set_value"},
        {"target": 3, "component": "Sliderr", "method": "set_value"},
        {"component": "Slider", "method": "set_value"}]}}]},
    {"id": 3, "name": "Volume", "parent": 1, "components": [
      {"type": "RectTransform"}, {"type": "Slider", "fields": {"maxValue": 10}}]},
    {"id": 4, "name": "Music", "parent": 1, "components": [
      {"type": "RectTransform"}, {"type": "Image"},
      {"type": "Toggle", "fields": {"isOn": false, "onValueChanged": [
        {"target": 5, "component": "Toggle", "method": "set_isOn"}]}}]},
    {"id": 5, "name": "Mirror", "parent": 1, "components": [
      {"type": "RectTransform"}, {"type": "Toggle", "fields": {"isOn": false}}]}
  ]})");
  ASSERT_TRUE(Build(scene));
  for (const char* message : {
           "Button 'Canvas/Setter': field 'onClick' item 1: 'Slider' has no operation "
           "'NoSuchOperation'; the listener is skipped",
           "field 'onClick' item 2: 'Setter' has no Slider component",
           "field 'onClick' item 3: no component type 'Sliderr'",
           "field 'onClick' item 4: no target object",
       }) {
    EXPECT_TRUE(log.Contains(LogLevel::Error, message)) << message;
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 4);

  GameObject::Find("Setter")->GetComponent<Button>()->Press();
  EXPECT_EQ(GameObject::Find("Volume")->GetComponent<Slider>()->value(), 7.0f);
  GameObject::Find("Music")->GetComponent<Toggle>()->set_isOn(true);
  EXPECT_TRUE(GameObject::Find("Mirror")->GetComponent<Toggle>()->isOn())
      << "a listener without an argument gets the event's value";
}

TEST_F(Interface, AScriptedClickReachesTheButtonByName) {
  GameObject* canvas = MakeCanvas();
  int clicks = 0;
  int lockedClicks = 0;
  MakeButton("Play Button", canvas, {0, 0, 100, 100}, &clicks);
  MakeButton("Locked", canvas, {200, 0, 100, 100}, &lockedClicks)->interactable = false;
  auto* toggle = MakeElement("Sound", canvas, {400, 0, 50, 50})->AddComponent<Toggle>();
  std::vector<std::string> errors;
  auto script = ParseInputScript(
      "click \"Play Button\"\nclick Locked\nclick Sound\nwait 1\n"
      "click \"Play Button\"\n",
      "ui.txt", errors);
  ASSERT_TRUE(script);
  ScriptRunner runner(std::move(*script));
  ScriptRunner::Step step = runner.BeforeFrame(engine);
  EXPECT_EQ(step, ScriptRunner::Step::RunFrame);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(lockedClicks, 0) << "a button that is not interactable ignores scripted clicks too";
  EXPECT_FALSE(toggle->isOn());
  for (int i = 0; i < 5 && step == ScriptRunner::Step::RunFrame; ++i) {
    Step();
    step = runner.BeforeFrame(engine);
  }
  EXPECT_EQ(step, ScriptRunner::Step::Finished);
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(runner.failed());
}

TEST_F(Interface, KeyboardNavigationMovesTheSelectionAndSubmits) {
  GameObject* canvas = MakeCanvas();
  int left = 0;
  int right = 0;
  Button* a = MakeButton("Left", canvas, {100, 100, 100, 50}, &left);
  MakeButton("Far", canvas, {700, 100, 100, 50}, nullptr);
  Button* b = MakeButton("Right", canvas, {300, 120, 100, 50}, &right);
  GameObject* sliderObject = MakeElement("Slider", canvas, {300, 400, 200, 20});
  sliderObject->AddComponent<Image>();
  auto* slider = sliderObject->AddComponent<Slider>();
  slider->set_maxValue(10);
  slider->set_wholeNumbers(true);
  auto key = [&](KeyCode k) {
    input().SetKey(k, true);
    Step();
    input().SetKey(k, false);
    Step();
  };
  EventSystem::SetSelected(a);
  key(KeyCode::RightArrow);
  EXPECT_EQ(EventSystem::selected(), b) << "the nearest control to the right";
  key(KeyCode::Return);
  EXPECT_EQ(right, 1);
  EXPECT_EQ(left, 0);
  key(KeyCode::DownArrow);
  EXPECT_EQ(EventSystem::selected(), slider);
  key(KeyCode::RightArrow);
  key(KeyCode::RightArrow);
  EXPECT_EQ(slider->value(), 2.0f) << "left and right move a selected slider";
  EXPECT_EQ(EventSystem::selected(), slider);
}

// ------------------------------------------------------------------------------------------
// Controls

TEST_F(Interface, SlidersKeepTheirValueInRangeAndWhole) {
  struct Case {
    float min;
    float max;
    bool whole;
    float set;
    float expected;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 2, 1},      {0, 1, false, -1, 0},
      {0, 10, true, 3.4f, 3},      {0, 10, true, 3.6f, 4},   {0, 10, true, 12, 10},
      {2, 5, false, nan, 2},       {0.5f, 3.5f, true, 0, 1}, {0.5f, 3.5f, true, 9, 3},
  };
  GameObject* canvas = MakeCanvas();
  for (const Case& c : cases) {
    GameObject* go = MakeElement("Slider", canvas, {0, 0, 100, 10});
    auto* s = go->AddComponent<Slider>();
    s->set_minValue(c.min);
    s->set_maxValue(c.max);
    s->set_wholeNumbers(c.whole);
    s->set_value(c.set);
    EXPECT_EQ(s->value(), c.expected)
        << c.min << ".." << c.max << " whole " << c.whole << " set " << c.set;
    Destroy(go);
  }
  Step();

  // Listeners hear changes only; narrowing the range moves the value with it.
  auto* s = MakeElement("Stamina", canvas, {0, 0, 100, 10})->AddComponent<Slider>();
  s->set_maxValue(100);
  std::vector<float> heard;
  s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  s->set_value(99);
  s->set_value(101);
  s->set_value(150);
  s->set_maxValue(50);
  s->SetValueWithoutNotify(10);
  EXPECT_EQ(heard, (std::vector<float>{99, 100, 50}));
  EXPECT_EQ(s->value(), 10.0f);
}

TEST_F(Interface, SlidersFollowThePointerAndPlaceTheirFillAndHandle) {
  GameObject* canvas = MakeCanvas();
  GameObject* go = MakeElement("Volume", canvas, {100, 100, 200, 20});
  go->AddComponent<Image>();
  auto* slider = go->AddComponent<Slider>();
  GameObject* fill = MakeElement("Fill", go, {0, 0, 0, 0});
  fill->GetComponent<RectTransform>()->sizeDelta = Vector2{0.0f};
  slider->fillRect = fill->GetComponent<RectTransform>();
  slider->set_maxValue(10);
  slider->set_wholeNumbers(true);
  std::vector<float> heard;
  slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

  Down({160, 110});  // 30 % along
  Step();
  EXPECT_EQ(slider->value(), 3.0f);
  ExpectRectNear(*fill->GetComponent<RectTransform>()->ScreenRect(), {100, 100, 60, 20},
                 "the fill reaches the value");
  Move({1000, 300});  // the value follows at once, however far the pointer goes
  Step();
  EXPECT_EQ(slider->value(), 10.0f);
  Move({-50, 110});
  Up({-50, 110});
  Step();
  EXPECT_EQ(slider->value(), 0.0f);
  EXPECT_EQ(heard, (std::vector<float>{3, 10, 0}));
}

TEST_F(Interface, TogglesFlipOnClickAndShowTheirCheckMark) {
  GameObject* canvas = MakeCanvas();
  GameObject* go = MakeElement("Music", canvas, {0, 0, 100, 100});
  go->AddComponent<Image>();
  auto* check = MakeElement("Check", go, {10, 10, 80, 80})->AddComponent<Image>();
  auto* toggle = go->AddComponent<Toggle>();
  toggle->graphic = check;
  std::vector<bool> heard;
  toggle->onValueChanged.AddListener([&](bool v) { heard.push_back(v); });
  Tap({50, 50});
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(check->enabled());
  Tap({50, 50});
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(check->enabled());
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(check->enabled());
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

class ScrollView : public Interface {
 protected:
  void SetUp() override {
    GameObject* canvas = MakeCanvas();
    GameObject* view = MakeElement("View", canvas, {100, 100, 400, 200});
    view->AddComponent<Image>();
    view->AddComponent<RectMask>();
    scroll = view->AddComponent<ScrollRect>();
    scroll->inertia = false;
    GameObject* content = MakeElement("Content", view, {0, 0, 1000, 200});
    scroll->content = content->GetComponent<RectTransform>();
    card = MakeButton("Card", content, {50, 20, 150, 160}, &cardClicks);
  }
  float contentLeft() const { return scroll->content->ScreenRect()->x; }

  ScrollRect* scroll = nullptr;
  Button* card = nullptr;
  int cardClicks = 0;
};

TEST_F(ScrollView, ProgrammaticPositionsAreClamped) {
  struct Case {
    float set;
    float expected;
    float left;  // the content's left edge on screen
  };
  for (const Case c :
       {Case{0.5f, 0.5f, -200}, Case{1.7f, 1, -500}, Case{-1, 0, 100}, Case{0.25f, 0.25f, -50}}) {
    scroll->set_horizontalNormalizedPosition(c.set);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), c.expected) << c.set;
    EXPECT_FLOAT_EQ(contentLeft(), c.left) << c.set;
  }
  // Content narrower than the view sits at its left edge and reads 0.
  scroll->content->sizeDelta.x = 300;
  scroll->set_horizontalNormalizedPosition(0.8f);
  EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
  EXPECT_FLOAT_EQ(contentLeft(), 100);
}

TEST_F(ScrollView, DraggingScrollsClampedAndTakesThePressFromTheCard) {
  std::vector<float> heard;
  scroll->onValueChanged.AddListener([&](Vector2 v) { heard.push_back(v.x); });
  Down({250, 200});  // on the card
  Move({245, 200});  // under the drag threshold: nothing moves yet
  Step();
  EXPECT_TRUE(card->isPressed());
  EXPECT_FLOAT_EQ(contentLeft(), 100);
  Move({150, 200});
  Step();
  EXPECT_FLOAT_EQ(contentLeft(), 0) << "the content follows the finger from where it went down";
  EXPECT_FALSE(card->isPressed()) << "the scroll view took the pointer over";
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 100.0f / 600.0f);
  Move({-3000, 200});
  Step();
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1.0f);
  Move({3000, 200});
  Up({3000, 200});
  Step();
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
  EXPECT_EQ(cardClicks, 0);
  ASSERT_FALSE(heard.empty());
  EXPECT_FLOAT_EQ(heard.back(), 0.0f);

  Tap({250, 200});
  EXPECT_EQ(cardClicks, 1) << "a tap without a drag still clicks the card";
  // Scrolled so the card (now 50..200) sticks out of the view (100..500) on the left.
  scroll->set_horizontalNormalizedPosition(100.0f / 600.0f);
  Tap({75, 200});
  EXPECT_EQ(cardClicks, 1) << "the part of the card outside the view is clipped: no hit";
  EXPECT_FALSE(input().pointerUsed());
  Tap({150, 200});
  EXPECT_EQ(cardClicks, 2);
}

TEST_F(ScrollView, AFlickGlidesOnAndStopsAtTheEnd) {
  scroll->inertia = true;
  Down({450, 200});
  Step();
  for (float x = 420; x >= 300; x -= 30) {
    Move({x, 200});
    Step();
  }
  Up({300, 200});
  Step();
  const float released = scroll->horizontalNormalizedPosition();
  Step(5);
  const float later = scroll->horizontalNormalizedPosition();
  EXPECT_GT(later, released) << "the content glides on after the release";
  Step(200);
  EXPECT_LE(scroll->horizontalNormalizedPosition(), 1.0f);
  EXPECT_EQ(scroll->velocity(), Vector2{0.0f}) << "and comes to rest";
}

TEST_F(ScrollView, CenterOnBringsATargetToTheMiddleAndAChangedScreenKeepsTheContentOnTheView) {
  GameObject* far = MakeElement("Far", &scroll->content->gameObject(), {600, 20, 100, 160});
  scroll->CenterOn(*far->GetComponent<RectTransform>());
  // The far card's centre (650 in the content) at the view's centre (300 on screen).
  EXPECT_FLOAT_EQ(far->GetComponent<RectTransform>()->ScreenRect()->center().x, 300);
  scroll->CenterOn(*card->GetComponent<RectTransform>());
  EXPECT_FLOAT_EQ(contentLeft(), 100) << "as near as the content allows: against its end";

  scroll->set_horizontalNormalizedPosition(1);
  scroll->content->sizeDelta.x = 600;  // what a turned screen does to a stretched content
  Step();
  EXPECT_FLOAT_EQ(contentLeft(), 100 - 200) << "put back inside the view at rest";
}

TEST_F(ScrollView, AViewThatChangesItsSizeKeepsWhatWasInItsMiddle) {
  GameObject* far = MakeElement("Far", &scroll->content->gameObject(), {600, 20, 100, 160});
  auto* farRect = far->GetComponent<RectTransform>();
  scroll->CenterOn(*farRect);
  Step();
  // A phone turned: the view narrows to 200 (centre 200 on screen), then widens to 600.
  auto* view = scroll->GetComponent<RectTransform>();
  view->sizeDelta.x = 200;
  Step();
  EXPECT_FLOAT_EQ(farRect->ScreenRect()->center().x, 200);
  view->sizeDelta.x = 600;
  Step();
  EXPECT_FLOAT_EQ(farRect->ScreenRect()->center().x, 400);
  // Wider than what is left of the content: as near as the content allows.
  view->sizeDelta.x = 900;
  Step();
  EXPECT_FLOAT_EQ(contentLeft(), 0) << "the content's end against the view's right edge";
}

// ------------------------------------------------------------------------------------------
// On-screen controls

TEST_F(Interface, TheJoystickFeedsItsAxesFrameByFrameAndCentresOnRelease) {
  GameObject* canvas = MakeCanvas();
  GameObject* go = MakeElement("Stick", canvas, {100, 400, 200, 200});  // centre 200, 500
  go->AddComponent<Image>()->sprite = "Circle";
  GameObject* knobObject = GameObject::Create("Knob");
  knobObject->transform().SetParent(&go->transform(), false);
  auto* knob = knobObject->AddComponent<RectTransform>();
  knob->sizeDelta = Vector2{80, 80};
  auto* stick = go->AddComponent<OnScreenJoystick>();
  stick->knob = knob;
  stick->movementRange = 50;
  stick->deadZone = 0.2f;

  struct FrameCase {
    const char* what;
    std::vector<PointerEvent> events;
    Vector2 axes;
    Vector2 knobAt;
  };
  using K = PointerEvent::Kind;
  const FrameCase frames[] = {
      {"pressed half way right", {{K::Down, {225, 500}, 1}}, {0.375f, 0}, {25, 0}},
      {"dragged far up: full deflection", {{K::Move, {200, 300}, 1}}, {0, 1}, {0, 50}},
      {"back inside the dead zone", {{K::Move, {205, 500}, 1}}, {0, 0}, {5, 0}},
      {"a second finger on the stick is ignored", {{K::Down, {150, 500}, 2}}, {0, 0}, {5, 0}},
      {"diagonal down-left, clamped",
       {{K::Move, {100, 600}, 1}, {K::Move, {150, 450}, 2}},
       {-0.7071f, -0.7071f},
       {-35.355f, -35.355f}},
      {"the steering finger lifts", {{K::Up, {100, 600}, 1}}, {0, 0}, {0, 0}},
      {"the other finger lifting changes nothing", {{K::Up, {150, 450}, 2}}, {0, 0}, {0, 0}},
  };
  for (const FrameCase& f : frames) {
    for (const PointerEvent& e : f.events) input().PushPointer(e);
    Step();
    EXPECT_NEAR(input().GetAxis("Horizontal"), f.axes.x, 1e-3f) << f.what;
    EXPECT_NEAR(input().GetAxis("Vertical"), f.axes.y, 1e-3f) << f.what;
    EXPECT_NEAR(OnScreenJoystick::Read("Movement").x, f.axes.x, 1e-3f) << f.what;
    EXPECT_NEAR(OnScreenJoystick::Read("Movement").y, f.axes.y, 1e-3f) << f.what;
    EXPECT_NEAR(knob->anchoredPosition.x, f.knobAt.x, 1e-2f) << f.what;
    EXPECT_NEAR(knob->anchoredPosition.y, f.knobAt.y, 1e-2f) << f.what;
    EXPECT_TRUE(input().pointerUsed()) << f.what;
  }
  EXPECT_EQ(OnScreenJoystick::Read("Another stick"), Vector2{0.0f});
}

TEST_F(Interface, OnScreenButtonsHoldTheirVirtualButtonWhileAnyFingerDoes) {
  GameObject* canvas = MakeCanvas();
  auto* jump = MakeElement("Jump", canvas, {1000, 500, 100, 100});
  jump->AddComponent<Image>();
  jump->AddComponent<OnScreenButton>()->button = "Jump";
  auto* bark = MakeElement("Bark", canvas, {1100, 500, 100, 100});
  bark->AddComponent<Image>();
  bark->AddComponent<OnScreenButton>()->button = "Bark";

  struct FrameCase {
    const char* what;
    std::vector<PointerEvent> events;
    bool held, down, up;  // "Jump" as read in this frame
    bool barkHeld;
  };
  using K = PointerEvent::Kind;
  const FrameCase frames[] = {
      {"finger 1 goes down: read from the next frame",
       {{K::Down, {1050, 550}, 1}},
       false,
       false,
       false,
       false},
      {"the press arrives", {}, true, true, false, false},
      {"held; finger 2 on Bark", {{K::Down, {1150, 550}, 2}}, true, false, false, false},
      {"both held", {{K::Down, {1020, 520}, 3}}, true, false, false, true},
      {"finger 1 slides off and lifts; finger 3 still holds Jump",
       {{K::Move, {400, 100}, 1}, {K::Up, {400, 100}, 1}},
       true,
       false,
       false,
       true},
      {"finger 3 lifts", {{K::Up, {1020, 520}, 3}}, true, false, false, true},
      {"Jump is let go", {}, false, false, true, true},
      {"Bark lifts", {{K::Up, {1150, 550}, 2}}, false, false, false, true},
      {"nothing held", {}, false, false, false, false},
  };
  for (const FrameCase& f : frames) {
    for (const PointerEvent& e : f.events) input().PushPointer(e);
    Step();
    EXPECT_EQ(input().GetButton("Jump"), f.held) << f.what;
    EXPECT_EQ(input().GetButtonDown("Jump"), f.down) << f.what;
    EXPECT_EQ(input().GetButtonUp("Jump"), f.up) << f.what;
    EXPECT_EQ(input().GetButton("Bark"), f.barkHeld) << f.what;
  }

  // Hiding a held control lets its button go.
  Down({1050, 550}, 4);
  Step(2);
  ASSERT_TRUE(input().GetButton("Jump"));
  jump->SetActive(false);
  Step(2);
  EXPECT_FALSE(input().GetButton("Jump"));
}

TEST_F(Interface, TheDevelopmentSceneLoadsCleanlyAndItsControlsWork) {
  ASSERT_TRUE(SceneManager::LoadSceneAsync("DevInterface"));
  engine.FinishSceneOperations();
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  auto text = [](const char* name) { return GameObject::Find(name)->GetComponent<Text>()->text; };
  const std::string before = text("Status");
  GameObject::Find("Locked")->GetComponent<Button>()->Press();
  EXPECT_EQ(text("Status"), before);
  GameObject::Find("Play")->GetComponent<Button>()->Press();
  EXPECT_EQ(text("Status"), "Play pressed  ·  Pulsaste Jugar");
  GameObject::Find("Music")->GetComponent<Toggle>()->set_isOn(false);
  EXPECT_EQ(text("Music value"), "Music · Música: off · no");
  GameObject::Find("Volume")->GetComponent<Slider>()->set_value(30.4f);
  EXPECT_EQ(text("Volume value"), "Volume · Volumen: 30");
  GameObject::Find("To end")->GetComponent<Button>()->Press();
  EXPECT_EQ(
      GameObject::Find("Card view")->GetComponent<ScrollRect>()->horizontalNormalizedPosition(),
      1.0f);

  const Rect jump = *GameObject::Find("Jump")->GetComponent<RectTransform>()->ScreenRect();
  Down(jump.center(), 3);
  Step(2);
  EXPECT_TRUE(input().GetButton("Jump"));
  EXPECT_NE(text("Readout").find("Jump down"), std::string::npos) << text("Readout");
}

// ------------------------------------------------------------------------------------------
// Bad content

TEST_F(Interface, MalformedWidgetsAreReportedByObjectAndFieldAndFallBack) {
  const Json scene = Json::parse(R"({"objects": [
    {"id": 1, "name": "Hud", "components": [
      {"type": "Canvas", "fields": {"referenceResolution": {"x": 0, "y": 720}}}]},
    {"id": 2, "name": "Stamina", "parent": 1, "components": [
      {"type": "RectTransform"},
      {"type": "Slider", "fields": {"minValue": 100, "maxValue": 0, "value": 50}}]},
    {"id": 3, "name": "Bar", "parent": 1, "components": [
      {"type": "RectTransform"}, {"type": "Image", "fields": {"fillAmount": 3, "type": 9}}]},
    {"id": 4, "name": "Label", "parent": 1, "components": [
      {"type": "RectTransform"}, {"type": "Text", "fields": {"fontSize": 0, "alignment": 12}}]},
    {"id": 5, "name": "Stick", "parent": 1, "components": [
      {"type": "RectTransform"}, {"type": "OnScreenJoystick", "fields": {"movementRange": -5}}]},
    {"id": 6, "name": "Sky", "parent": 1, "components": [
      {"type": "RectTransform"}, {"type": "Image", "fields": {"scaleMode": 7}},
      {"type": "PortraitLayout", "fields": {"margin": -4, "scale": 0}}]},
    {"id": 7, "name": "Menu", "components": [
      {"type": "Canvas", "fields": {"screenMatchMode": 3}}]}
  ]})");
  ASSERT_TRUE(Build(scene));
  for (const char* message : {
           "Canvas 'Hud': field 'referenceResolution'",
           "Slider 'Hud/Stamina': field 'maxValue': 0 is below minValue 100; the two are swapped",
           "Image 'Hud/Bar': field 'type'",
           "Image 'Hud/Bar': field 'fillAmount': 3 is outside 0..1; clamped",
           "Text 'Hud/Label': field 'fontSize'",
           "Text 'Hud/Label': field 'alignment'",
           "OnScreenJoystick 'Hud/Stick': field 'movementRange'",
           "Image 'Hud/Sky': field 'scaleMode'",
           "PortraitLayout 'Hud/Sky': field 'margin'",
           "PortraitLayout 'Hud/Sky': field 'scale'",
           "Canvas 'Menu': field 'screenMatchMode'",
       }) {
    EXPECT_TRUE(log.Contains(LogLevel::Error, message)) << message;
  }
  auto* slider = GameObject::Find("Stamina")->GetComponent<Slider>();
  EXPECT_EQ(slider->minValue(), 0.0f);
  EXPECT_EQ(slider->maxValue(), 100.0f);
  EXPECT_EQ(slider->value(), 50.0f);
  auto* bar = GameObject::Find("Bar")->GetComponent<Image>();
  EXPECT_EQ(bar->fillAmount, 1.0f);
  EXPECT_EQ(bar->type, ImageType::Simple);
  EXPECT_EQ(GameObject::Find("Label")->GetComponent<Text>()->fontSize, 24);
  EXPECT_EQ(GameObject::Find("Sky")->GetComponent<Image>()->scaleMode, ImageScaleMode::Stretch);
  EXPECT_EQ(GameObject::Find("Sky")->GetComponent<PortraitLayout>()->margin, 0.0f);
  EXPECT_EQ(GameObject::Find("Sky")->GetComponent<PortraitLayout>()->scale, 1.0f);
  EXPECT_EQ(GameObject::Find("Menu")->GetComponent<Canvas>()->screenMatchMode,
            ScreenMatchMode::MatchWidthOrHeight);
  EXPECT_EQ(GameObject::Find("Hud")->GetComponent<Canvas>()->referenceResolution,
            (Vector2{1280, 720}));
  Step(2);  // and the interface runs on
}

// ------------------------------------------------------------------------------------------
// The picture

// Reference pictures live in tests/platform/reference/; ZG_UPDATE_REFERENCE=1 draws them anew
// from this run (look at them before committing).
std::filesystem::path ReferenceFile(const char* name) {
  return std::filesystem::path(__FILE__).parent_path() / "reference" / name;
}

TEST(InterfacePicture, TheInterfaceIsDrawnOverTheWorldWhicheverSystemCameFirst) {
  for (const bool displayFirst : {true, false}) {
    Engine engine;
    LogCapture log;
    std::shared_ptr<Display> display;
    auto openDisplay = [&] {
      display = Display::Open(engine,
                              {.headless = true, .width = 64, .height = 36, .keepLastFrame = true});
      ASSERT_TRUE(display);
      engine.AddSystem(display);
    };
    if (displayFirst) openDisplay();
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    auto* r = GameObject::Create("Left half")->AddComponent<RectTransform>();
    r->transform().SetParent(&root->transform(), false);
    r->anchorMin = Vector2{0, 0};
    r->anchorMax = Vector2{0.5f, 1};
    r->sizeDelta = Vector2{0, 0};
    r->gameObject().AddComponent<Image>()->color = Color{0, 0, 1, 1};
    if (!displayFirst) openDisplay();
    GameObject* eye = GameObject::Create("Main Camera");
    eye->set_tag("MainCamera");
    eye->transform().set_position({0, 0, -10});
    eye->AddComponent<Camera>()->backgroundColor = Color{1, 0, 0, 1};
    engine.Frame(kFrame);
    const PixelImage picture = ReadPixels(*display);
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(picture.At(10, 18), (Color{0, 0, 1, 1})) << "display first " << displayFirst;
    EXPECT_EQ(picture.At(50, 18), (Color{1, 0, 0, 1})) << "display first " << displayFirst;
  }
}

// An opaque plain image over the whole screen (the closed curtain) hides the world and the
// elements before it, which are then not drawn; a see-through, rounded or partial one hides
// nothing.
TEST(InterfacePicture, AnOpaqueFullScreenImageLeavesWhatItHidesUndrawn) {
  Engine engine;
  LogCapture log;
  auto display =
      Display::Open(engine, {.headless = true, .width = 64, .height = 36, .keepLastFrame = true});
  ASSERT_TRUE(display);
  engine.AddSystem(display);
  GameObject* eye = GameObject::Create("Main Camera");
  eye->set_tag("MainCamera");
  eye->transform().set_position({0, 0, -10});
  eye->AddComponent<Camera>()->backgroundColor = Color{1, 0, 0, 1};
  GameObject::Create("Box")->AddComponent<BoxRenderer>();
  auto canvasWith = [](const char* name, int order, Color colour) {
    GameObject* root = GameObject::Create(name);
    root->AddComponent<Canvas>()->sortingOrder = order;
    auto* r = GameObject::Create("Background")->AddComponent<RectTransform>();
    r->transform().SetParent(&root->transform(), false);
    r->anchorMin = Vector2{0, 0};
    r->anchorMax = Vector2{1, 1};
    r->sizeDelta = Vector2{0, 0};
    auto* image = r->gameObject().AddComponent<Image>();
    image->color = colour;
    return std::pair{root, image};
  };
  canvasWith("Hud", 0, Color{0, 1, 0, 0.5f});
  auto [curtain, cover] = canvasWith("Curtain", 100, Color{0, 0, 1, 1});
  auto* group = curtain->AddComponent<CanvasGroup>();
  const InterfaceSystem& ui = InterfaceSystem::Of(engine);
  struct Case {
    const char* what;
    float groupAlpha;
    float corner;
    ImageType type;
    bool hides;
  };
  const Case cases[] = {
      {"closed", 1.0f, 0.0f, ImageType::Simple, true},
      {"fading", 0.6f, 0.0f, ImageType::Simple, false},
      {"rounded", 1.0f, 4.0f, ImageType::Simple, false},
      {"filled", 1.0f, 0.0f, ImageType::Filled, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    group->alpha = c.groupAlpha;
    cover->cornerRadius = c.corner;
    cover->type = c.type;
    cover->fillAmount = 0.5f;
    engine.Frame(kFrame);
    EXPECT_EQ(WorldRenderer::Find()->lastFrame().covered, c.hides);
    EXPECT_EQ(ui.lastDraw().hidden > 0, c.hides);
    if (c.hides) {
      const PixelImage picture = ReadPixels(*display);
      ASSERT_FALSE(picture.empty());
      EXPECT_EQ(picture.At(5, 5), (Color{0, 0, 1, 1}));
      EXPECT_EQ(picture.At(32, 18), (Color{0, 0, 1, 1}));
    }
  }
}

TEST(InterfacePicture, ImagesDrawTheirSpriteTheirFillAndPlainForAnUnknownSprite) {
  Engine engine;
  LogCapture log;
  auto display =
      Display::Open(engine, {.headless = true, .width = 80, .height = 40, .keepLastFrame = true});
  ASSERT_TRUE(display);
  engine.AddSystem(display);
  display->background = Color{0, 0, 0, 1};
  SpriteImage flag;
  flag.pixels = PixelImage(2, 1);
  flag.pixels.Set(0, 0, Color{1, 0, 0, 1});
  flag.pixels.Set(1, 0, Color{0, 1, 0, 1});
  Sprites::Register("InterfaceTestFlag", flag);
  GameObject* root = GameObject::Create("Canvas");
  auto* canvas = root->AddComponent<Canvas>();
  canvas->referenceResolution = Vector2{80, 40};
  auto image = [&](const char* name, float x, const char* sprite) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&root->transform(), false);
    auto* r = go->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = r->pivot = Vector2{0, 1};
    r->anchoredPosition = Vector2{x, 0};
    r->sizeDelta = Vector2{20, 40};
    auto* i = go->AddComponent<Image>();
    i->sprite = sprite;
    return i;
  };
  image("Flag", 0, "InterfaceTestFlag");
  Image* half = image("Half", 20, "");
  half->color = Color{0, 0, 1, 1};
  half->type = ImageType::Filled;
  half->fillAmount = 0.5f;
  image("Missing", 40, "NoSuchSprite")->color = Color{1, 1, 0, 1};
  engine.Frame(kFrame);
  const PixelImage picture = ReadPixels(*display);
  Sprites::Unregister("InterfaceTestFlag");
  ASSERT_FALSE(picture.empty());
  EXPECT_EQ(picture.At(2, 20), (Color{1, 0, 0, 1})) << "the sprite's left pixel, stretched";
  EXPECT_EQ(picture.At(17, 20), (Color{0, 1, 0, 1})) << "and its right one";
  EXPECT_EQ(picture.At(24, 20), (Color{0, 0, 1, 1})) << "the filled half";
  EXPECT_EQ(picture.At(36, 20), (Color{0, 0, 0, 1})) << "the half left empty";
  EXPECT_EQ(picture.At(50, 20), (Color{1, 1, 0, 1})) << "an unknown sprite draws plain";
  EXPECT_TRUE(log.Contains(
      LogLevel::Error, "Image 'Canvas/Missing': field 'sprite': no sprite named 'NoSuchSprite'"));
  engine.Frame(kFrame);
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << "reported once";
}

// A fitted label ("OLFATEAR" in a round button's box) is drawn whole, on one line, inside its
// box; without fitting the same word is too wide for the box and is broken over two lines.
TEST(InterfacePicture, AFittedLabelShrinksUntilItsWordFitsTheBox) {
  Engine engine;
  LogCapture log;
  auto display =
      Display::Open(engine, {.headless = true, .width = 240, .height = 120, .keepLastFrame = true});
  ASSERT_TRUE(display);
  engine.AddSystem(display);
  display->background = Color{0, 0, 0, 1};
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<Canvas>()->referenceResolution = Vector2{240, 120};
  auto label = [&](const char* name, float x, bool fit) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&root->transform(), false);
    auto* r = go->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = r->pivot = Vector2{0, 1};
    r->anchoredPosition = Vector2{x, -20};
    r->sizeDelta = Vector2{72, 80};
    auto* t = go->AddComponent<Text>();
    t->text = "OLFATEAR";
    t->fontSize = 24;
    t->bold = true;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = Color{1, 1, 1, 1};
    t->bestFit = fit;
    t->minFontSize = 8;
    return go;
  };
  label("Fitted", 20, true);
  label("Plain", 140, false);
  engine.Frame(kFrame);
  const PixelImage picture = ReadPixels(*display);
  ASSERT_FALSE(picture.empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  // The rows and columns holding letters of the label drawn from x0 (its box is x0..x0+72, y
  // 20..100 of the picture).
  struct Ink {
    int left = 1000, right = -1, top = 1000, bottom = -1;
    int rowRuns = 0;  // bands of rows with letters, separated by empty rows
  };
  auto ink = [&](int x0) {
    Ink found;
    bool previousRow = false;
    for (int y = 0; y < picture.height; ++y) {
      bool row = false;
      for (int x = x0 - 20; x < x0 + 92; ++x) {
        if (picture.At(x, y).r <= 0.5f) continue;
        row = true;
        found.left = std::min(found.left, x);
        found.right = std::max(found.right, x);
        found.top = std::min(found.top, y);
        found.bottom = std::max(found.bottom, y);
      }
      if (row && !previousRow) ++found.rowRuns;
      previousRow = row;
    }
    return found;
  };
  const Ink fitted = ink(20);
  EXPECT_GE(fitted.left, 20);
  EXPECT_LE(fitted.right, 92) << "the word stays inside its box";
  EXPECT_EQ(fitted.rowRuns, 1) << "on one line";
  EXPECT_GT(fitted.right - fitted.left, 50) << "as large as the box allows, not the smallest size";
  EXPECT_EQ(ink(140).rowRuns, 2) << "unfitted, the word is broken over two lines";
}

TEST(InterfacePicture, ACanvasWithAButtonASliderAndASpanishLabelLooksAsBefore) {
  Engine engine;
  LogCapture log;
  auto display =
      Display::Open(engine, {.headless = true, .width = 400, .height = 240, .keepLastFrame = true});
  ASSERT_TRUE(display);
  engine.AddSystem(display);
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<Canvas>()->referenceResolution = Vector2{800, 480};  // drawn at half size
  auto element = [&](const char* name, GameObject* parent, Vector2 aMin, Vector2 aMax, Vector2 pos,
                     Vector2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&parent->transform(), false);
    auto* r = go->AddComponent<RectTransform>();
    r->anchorMin = aMin;
    r->anchorMax = aMax;
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    return go;
  };
  GameObject* panel = element("Panel", root, {0, 0}, {1, 1}, {0, 0}, {-40, -40});
  auto* panelImage = panel->AddComponent<Image>();
  panelImage->color = Color{0.1f, 0.15f, 0.3f, 0.85f};
  panelImage->cornerRadius = 24;

  GameObject* label = element("Question", panel, {0, 1}, {1, 1}, {0, -70}, {-60, 100});
  auto* text = label->AddComponent<Text>();
  text->text = "¿Estás seguro/a? Año, acción, ñandú, pingüino";
  text->fontSize = 34;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = Color{1.0f, 0.95f, 0.7f, 1.0f};

  GameObject* button = element("Yes", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {-150, -10}, {220, 80});
  auto* buttonImage = button->AddComponent<Image>();
  buttonImage->color = Color{0.2f, 0.7f, 0.3f, 1.0f};
  buttonImage->cornerRadius = 20;
  button->AddComponent<Button>();
  auto* buttonText = element("Label", button, {0, 0}, {1, 1}, {0, 0}, {0, 0})->AddComponent<Text>();
  buttonText->text = "SÍ, JUGAR";
  buttonText->bold = true;
  buttonText->fontSize = 30;
  buttonText->alignment = TextAnchor::MiddleCenter;

  GameObject* slider = element("Volume", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {150, -10}, {280, 24});
  slider->AddComponent<Image>()->color = Color{0.3f, 0.3f, 0.35f, 1.0f};
  GameObject* fill = element("Fill", slider, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  fill->AddComponent<Image>()->color = Color{1.0f, 0.6f, 0.1f, 1.0f};
  GameObject* handle = element("Handle", slider, {0, 0}, {0, 1}, {0, 0}, {44, 20});
  handle->AddComponent<Image>()->sprite = "Circle";
  auto* s = slider->AddComponent<Slider>();
  s->fillRect = fill->GetComponent<RectTransform>();
  s->handleRect = handle->GetComponent<RectTransform>();
  s->set_value(0.65f);

  GameObject* gauge = element("Gauge", panel, {0.5f, 0}, {0.5f, 0}, {0, 80}, {90, 90});
  auto* gaugeImage = gauge->AddComponent<Image>();
  gaugeImage->sprite = "Circle";
  gaugeImage->type = ImageType::Filled;
  gaugeImage->fillMethod = FillMethod::Radial360;
  gaugeImage->fillOrigin = 2;
  gaugeImage->fillAmount = 0.7f;
  gaugeImage->color = Color{0.9f, 0.2f, 0.3f, 1.0f};

  engine.Frame(kFrame);
  const PixelImage picture = ReadPixels(*display);
  ASSERT_EQ(picture.width, 400);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);

  // The label's letters are drawn: its box holds pixels of the text colour.
  const Rect box = *label->GetComponent<RectTransform>()->ScreenRect();
  int letterPixels = 0;
  for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
    for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
      const Color c = picture.At(x, y);
      if (c.r > 0.9f && c.g > 0.85f && c.b > 0.55f && c.b < 0.85f) ++letterPixels;
    }
  }
  EXPECT_GT(letterPixels, 100);

  const auto reference = ReferenceFile("interface_widgets.png");
  if (const char* update = std::getenv("ZG_UPDATE_REFERENCE");
      update != nullptr && std::string(update) == "1") {
    std::filesystem::create_directories(reference.parent_path());
    ASSERT_TRUE(SavePng(picture, reference));
    GTEST_SKIP() << "reference picture written to " << reference.string();
  }
  const auto expected = LoadPng(reference);
  ASSERT_TRUE(expected) << "no reference picture; run with ZG_UPDATE_REFERENCE=1 to draw it";
  // Rounding at smooth edges and letter outlines may differ a little; a person would not see it.
  const ImageDifference diff = CompareImages(picture, *expected, 16);
  EXPECT_TRUE(diff.sameSize);
  const long allowed = picture.width * picture.height / 1000;
  EXPECT_LE(diff.pixelsOverTolerance, allowed)
      << "largest difference " << diff.largestChannelDifference << "; the picture is at "
      << (std::filesystem::temp_directory_path() / "zg-interface-actual.png").string();
  if (diff.pixelsOverTolerance > allowed) {
    SavePng(picture, std::filesystem::temp_directory_path() / "zg-interface-actual.png");
  }
}

// The interface's finished picture is kept between frames: nothing is composed again while
// nothing changes, and a change (a text, a colour, a place, an element hidden, the clip of a
// mask) composes only the part it touches. The picture is the one drawn element by element.
TEST(InterfacePicture, TheKeptPictureIsComposedAgainOnlyWhereSomethingChangedAndLooksTheSame) {
  Engine engine;
  auto display =
      Display::Open(engine, {.headless = true, .width = 320, .height = 180, .keepLastFrame = true});
  ASSERT_TRUE(display);
  engine.AddSystem(display);
  GameObject* eye = GameObject::Create("Main Camera");
  eye->set_tag("MainCamera");
  eye->transform().set_position({0, 0, -10});
  eye->AddComponent<Camera>()->backgroundColor = Color{0.3f, 0.6f, 0.2f, 1};
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<Canvas>()->referenceResolution = Vector2{640, 360};
  auto element = [&](const char* name, GameObject* parent, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&parent->transform(), false);
    auto* r = go->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = r->pivot = Vector2{0, 1};
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    return go;
  };
  GameObject* panel = element("Panel", root, {20, -20}, {260, 90});
  auto* panelImage = panel->AddComponent<Image>();
  panelImage->color = Color{0.1f, 0.15f, 0.3f, 0.7f};
  panelImage->cornerRadius = 16;
  auto* count = element("Count", panel, {10, -10}, {240, 70})->AddComponent<Text>();
  count->text = "Huesos 12";
  count->fontSize = 36;
  count->bold = true;
  count->color = Color{1, 0.9f, 0.6f, 0.9f};
  GameObject* heart = element("Heart", root, {230, -60}, {80, 80});
  auto* heartImage = heart->AddComponent<Image>();
  heartImage->sprite = "Circle";
  heartImage->color = Color{0.9f, 0.2f, 0.3f, 0.6f};
  GameObject* view = element("View", root, {360, -200}, {120, 60});
  view->AddComponent<RectMask>();
  auto* inside = element("Inside", view, {-30, 10}, {120, 90})->AddComponent<Image>();
  inside->sprite = "Circle";
  inside->color = Color{1, 1, 0.2f, 1};

  InterfaceSystem& ui = InterfaceSystem::Of(engine);
  engine.Frame(kFrame);
  engine.Frame(kFrame);
  EXPECT_EQ(ui.lastDraw().pixelsComposed, 0) << "nothing changed";
  EXPECT_GT(ui.lastDraw().layerBytes, 0);

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {{"a text", [&] { count->text = "Huesos 13"; }},
                            {"a colour",
                             [&] {
                               heartImage->color = Color{0.2f, 0.4f, 0.9f, 0.5f};
                             }},
                            {"a place",
                             [&] {
                               heart->GetComponent<RectTransform>()->anchoredPosition = {300, -40};
                             }},
                            {"an element hidden", [&] { heart->SetActive(false); }},
                            {"an element shown", [&] { heart->SetActive(true); }},
                            {"what a mask shows", [&] {
                               inside->GetComponent<RectTransform>()->anchoredPosition = {10, 30};
                             }}};
  const long whole = 320L * 180L;
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    engine.Frame(kFrame);
    const PixelImage kept = ReadPixels(*display);
    EXPECT_GT(ui.lastDraw().pixelsComposed, 0);
    EXPECT_LT(ui.lastDraw().pixelsComposed, whole / 2);
    ui.keepInLayer = false;
    engine.Frame(kFrame);
    const PixelImage direct = ReadPixels(*display);
    ui.keepInLayer = true;
    const ImageDifference d = CompareImages(kept, direct, 3);
    EXPECT_TRUE(d.sameSize);
    EXPECT_EQ(d.pixelsOverTolerance, 0) << "largest difference " << d.largestChannelDifference;
    engine.Frame(kFrame);
    EXPECT_EQ(ui.lastDraw().pixelsComposed, 0);
  }

  // A see-through curtain over the whole screen is copied directly, and the layer lets its tiles
  // go; once it is gone the layer comes back. The picture is the same either way.
  GameObject* curtain = element("Curtain", root, {0, 0}, {640, 360});
  curtain->AddComponent<Image>()->color = Color{0.9f, 0.7f, 0.3f, 0.6f};
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "curtain shown" : "curtain gone");
    curtain->SetActive(shown);
    engine.Frame(kFrame);
    EXPECT_EQ(ui.lastDraw().layered, !shown);
    EXPECT_EQ(ui.lastDraw().layerBytes > 0, !shown);
    const PixelImage kept = ReadPixels(*display);
    ui.keepInLayer = false;
    engine.Frame(kFrame);
    const PixelImage direct = ReadPixels(*display);
    ui.keepInLayer = true;
    const ImageDifference d = CompareImages(kept, direct, 3);
    EXPECT_EQ(d.pixelsOverTolerance, 0) << "largest difference " << d.largestChannelDifference;
  }
}

}  // namespace
}  // namespace zg::engine
