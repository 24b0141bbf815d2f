// The development panels through real frames of a headless display: a click reaches a button,
// the mouse over a panel is the panel's, typed text reaches the field that has the keyboard, the
// panels reach the picture, and a tool's mistakes (widgets outside a frame or a window, a window
// left open) neither stop the frame nor crash.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/base/log.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/interface/dev_gui.h"
#include "support/headless_picture.h"

namespace zg::testing {
namespace {

using engine::DevGui;
using engine::Vector2;

// Runs `panel` in every Update, as a tool does.
class PanelTool : public engine::Component {
 public:
  std::function<void()> panel;
  void Update() override {
    if (panel) panel();
  }
};

class DevGuiTest : public ::testing::Test {
 protected:
  DevGuiTest() {
    display = OpenPictureDisplay(engine, 640, 360);
    tool = engine::GameObject::Create("Tool")->AddComponent<PanelTool>();
    DevGui::Of(engine);
  }
  void Frame() { engine.Frame(1.0f / 30.0f); }
  void Click(Vector2 at) {
    engine.input().SetMousePosition(at);
    engine.input().SetMouseButton(engine::MouseButton::Left, true);
    engine.input().SetMouseButton(engine::MouseButton::Left, false);
  }

  engine::Engine engine;
  std::shared_ptr<engine::Display> display;
  PanelTool* tool = nullptr;
};

TEST_F(DevGuiTest, AClickReachesTheButtonAndThePanelHoldsTheMouse) {
  ASSERT_NE(display, nullptr);
  int clicks = 0;
  bool over = false;
  std::string name = "ab";
  tool->panel = [&] {
    if (DevGui::BeginWindow("Panel", {10, 10}, {200, 120})) {
      if (DevGui::Button("Press")) ++clicks;
      DevGui::InputText("Name", name);
    }
    DevGui::EndWindow();
    over = DevGui::PointerOverPanel();
  };
  for (int i = 0; i < 3; ++i) Frame();  // the window settles
  engine.input().SetMousePosition({400, 300});
  Frame();
  EXPECT_FALSE(over);
  // The button is the window's first widget: below the title bar, inside the padding.
  Click({30, 50});
  Frame();
  EXPECT_TRUE(over);
  Frame();  // a button answers when the mouse goes up over it
  EXPECT_EQ(clicks, 1);
  EXPECT_GT(DevGui::Find(engine)->lastDrawnTriangles(), 0);

  // The field below it takes the keyboard with a click, then the typed text.
  Click({60, 76});
  Frame();
  Frame();
  engine.input().AddTypedText("c!");
  Frame();
  EXPECT_EQ(name, "abc!");
  EXPECT_EQ(clicks, 1);
}

TEST_F(DevGuiTest, MistakesOfAToolNeitherStopTheFrameNorCrash) {
  engine::LogCapture log;
  // Outside a frame (the system made after this frame began) and outside a window, widgets do
  // nothing and answer false.
  EXPECT_FALSE(DevGui::Button("Nowhere"));
  tool->panel = [&] {
    EXPECT_FALSE(DevGui::Button("No window"));
    DevGui::EndScroll();  // nothing open
    DevGui::BeginWindow("Left open", {10, 10}, {0, 0});
    DevGui::BeginScroll("list", {100, 100});
    DevGui::Text("a line");
  };
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "left 2 window(s) or scroll region(s) open"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace zg::testing
