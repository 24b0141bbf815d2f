// The event bus: raisers and listeners joined by name in either order, dead listeners skipped,
// invalid names refused.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/event_manager.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "shell/event_controller.h"

namespace zg {
namespace {

using _02_Scripts::General::EventName;
using engine::LogCapture;
using engine::LogLevel;

class ShellEventBusTest : public ::testing::Test {
 protected:
  void SetUp() override { EventManager::Initialize(); }
  void TearDown() override { EventManager::Clear(); }
  engine::Engine engine;
};

TEST_F(ShellEventBusTest, ListenerAndRaiserMeetInEitherOrder) {
  for (bool listenerFirst : {true, false}) {
    SCOPED_TRACE(listenerFirst ? "listener first" : "raiser first");
    EventManager::Initialize();
    std::vector<bool> got;
    auto listen = [&] {
      EventManager::AddListener(EventName::pause, [&](bool v) { got.push_back(v); });
    };
    EventController raiser;
    if (listenerFirst) listen();
    raiser.Init(EventName::pause);
    if (!listenerFirst) listen();
    raiser.HandleEvent(false);
    EXPECT_EQ(got, std::vector<bool>{false});
  }
}

TEST_F(ShellEventBusTest, TwoRaisersReachOneHandlerOnceEach) {
  EventController mainMenu;
  mainMenu.Init(EventName::changeLanguage);
  int calls = 0;
  EventManager::AddListener(EventName::changeLanguage, [&](bool) { ++calls; });
  EventController pauseMenu;
  pauseMenu.Init(EventName::changeLanguage);
  mainMenu.HandleEvent(true);
  EXPECT_EQ(calls, 1);
  pauseMenu.HandleEvent(true);
  EXPECT_EQ(calls, 2);
}

TEST_F(ShellEventBusTest, HandlersOfDestroyedOwnersAreSkipped) {
  EventController raiser;
  raiser.Init(EventName::changeQuality);
  auto* text = engine::GameObject::Create("TranslatedText");
  int owned = 0;
  int free = 0;
  EventManager::AddListener(
      EventName::changeQuality, [&](bool) { ++owned; }, text);
  EventManager::AddListener(EventName::changeQuality, [&](bool) { ++free; });
  raiser.HandleEvent(true);
  engine::Destroy(text);
  engine.Frame(1.0f / 30.0f);
  raiser.HandleEvent(true);
  EXPECT_EQ(owned, 1);
  EXPECT_EQ(free, 2);

  // A raiser made after the owner went away is not connected to its handler either.
  EventController later;
  later.Init(EventName::changeQuality);
  later.HandleEvent(true);
  EXPECT_EQ(owned, 1);
  EXPECT_EQ(free, 3);
}

TEST_F(ShellEventBusTest, NamesWithoutAnEventKindAreRefused) {
  for (EventName name : {EventName::spawnPrize, static_cast<EventName>(42)}) {
    SCOPED_TRACE(static_cast<int>(name));
    LogCapture log;
    int calls = 0;
    EventManager::AddListener(name, [&](bool) { ++calls; });
    EventController raiser;
    raiser.Init(name);
    raiser.HandleEvent(true);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Invalid Event in EventController"));
  }
}

TEST_F(ShellEventBusTest, RegisteringBeforeInitializeIsAnErrorAndIgnored) {
  EventManager::Clear();
  LogCapture log;
  int calls = 0;
  EventManager::AddListener(EventName::mute, [&](bool) { ++calls; });
  EventController raiser;
  raiser.Init(EventName::mute);
  raiser.HandleEvent(true);  // its own event exists, but no handler was joined to it
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "not initialised"));
}

TEST_F(ShellEventBusTest, ARaiserThatWentAwayIsForgotten) {
  {
    EventController menu;
    menu.Init(EventName::pause);
  }
  int calls = 0;
  EventManager::AddListener(EventName::pause, [&](bool) { ++calls; });  // must not touch it
  EventController next;
  next.Init(EventName::pause);
  next.HandleEvent(false);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace zg
