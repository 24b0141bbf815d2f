// The game's start scene (with the prize pop-up and the score manager) in a fresh engine and data
// folder, a fixed clock in UTC, and helpers to find objects of an instantiated template by name,
// active or not.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "platform/base/culture.h"
#include "platform/base/threads.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_loader.h"
#include "platform/core/transform.h"
#include "shell/event_controller.h"
#include "shell/shell_fixture.h"
#include "translate/locale_text.h"

namespace zg::testing {

class RewardsTest : public ShellTest {
 protected:
  using SysClock = std::chrono::system_clock;

  void SetUp() override {
    engine::Culture::SetTimeZone("UTC");
    SetClock(std::chrono::sys_days{std::chrono::year{2027} / 1 / 5} + std::chrono::hours{10});
    ShellTest::SetUp();
  }
  void TearDown() override {
    ShellTest::TearDown();
    engine::Clock::SetForTests(std::nullopt);
    engine::Culture::SetTimeZone("");
    _10_Modules::Translate::LocaleText::ReloadLang();
  }

  void SetClock(SysClock::time_point t) {
    now = t;
    engine::Clock::SetForTests(t);
  }

  // The start scene file, through start-up (the first start opens the stand-in tutorial).
  void StartGame() {
    ASSERT_TRUE(engine::SceneManager::LoadSceneAsync("Start"));
    Settle(40);
    language.Init(_02_Scripts::General::EventName::changeLanguage);
  }

  void SwitchLanguage(const std::string& lang) {
    _10_Modules::Translate::LocaleText::setLang(lang);
    language.HandleEvent(true);
  }

  static engine::GameObject* Find(engine::GameObject& root, std::string_view name) {
    if (root.name() == name) return &root;
    for (engine::Transform* child : root.transform().children()) {
      if (engine::GameObject* found = Find(child->gameObject(), name)) return found;
    }
    return nullptr;
  }
  template <class T>
  static T* FindComponent(engine::GameObject& root, std::string_view name) {
    engine::GameObject* object = Find(root, name);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
  }

  SysClock::time_point now;
  EventController language;
};

}  // namespace zg::testing
