// The singleton base, the curtain handshake and the experience table.
#include <gtest/gtest.h>

#include "common/global_settings.h"
#include "common/singleton.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "shell/ui_manager.h"

namespace zg {
namespace {

using _02_Scripts::GameManager::GlobalSettings;
using _02_Scripts::GameManager::UIManager;
using engine::LogCapture;
using engine::LogLevel;

class ProbeManager : public _02_Scripts::GameManager::lib::Singleton<ProbeManager> {
 public:
  static inline int customAwakes = 0;

 protected:
  void CustomAwake() override { ++customAwakes; }
};

TEST(ShellSingletonTest, SecondInstanceIsLoggedAndTheSlotKeepsTheFirst) {
  engine::Engine engine;
  ProbeManager::customAwakes = 0;
  LogCapture log;
  auto* first = engine::GameObject::Create("A")->AddComponent<ProbeManager>();
  auto* second = engine::GameObject::Create("B")->AddComponent<ProbeManager>();
  EXPECT_EQ(ProbeManager::Instance(), first);
  EXPECT_EQ(ProbeManager::customAwakes, 2);
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(log.Lines()[0].text,
            "[Singleton] Se intenta instanciar una segunda instancia de una clase singleton");
  EXPECT_TRUE(second->alive());

  engine::DestroyImmediate(&second->gameObject());
  EXPECT_EQ(ProbeManager::Instance(), first);
  engine::DestroyImmediate(&first->gameObject());
  EXPECT_FALSE(ProbeManager::IsInitialized());
  EXPECT_EQ(ProbeManager::Instance(), nullptr);
}

TEST(ShellUIManagerTest, CurtainCallbacksRunOnALaterFrameAndOnlyTheLastOne) {
  engine::Engine engine;
  auto* ui = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
  std::vector<std::string> ran;
  ui->CloseCurtain([&] { ran.emplace_back("closed"); });
  EXPECT_TRUE(ran.empty());
  EXPECT_TRUE(ui->IsCurtainClosed());
  engine.Frame(1.0f / 30.0f);
  EXPECT_EQ(ran, std::vector<std::string>{"closed"});

  ui->CloseCurtain([&] { ran.emplace_back("closed again"); });
  ui->OpenCurtain([&] { ran.emplace_back("opened"); });
  engine.Frame(1.0f / 30.0f);
  engine.Frame(1.0f / 30.0f);
  EXPECT_EQ(ran, (std::vector<std::string>{"closed", "opened"}));
  EXPECT_FALSE(ui->IsCurtainClosed());
}

TEST(ShellGlobalSettingsTest, ExperienceRequiredTakesTheMatchingRowOrNothing) {
  struct Case {
    int country;
    int level;
    int required;
  };
  const Case cases[] = {{1, 4, 10000}, {1, 9, 120000}, {1, 10, 200000}, {1, 3, 0}, {0, 4, 0},
                        {2, 5, 0},     {2, 0, 0},      {2, 1, 20},      {2, 3, 35}};
  for (const auto& c : cases) {
    EXPECT_EQ(GlobalSettings::ExperienceRequired(c.country, c.level), c.required)
        << "country " << c.country << " level " << c.level;
  }
}

}  // namespace
}  // namespace zg
