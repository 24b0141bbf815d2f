// The start scene file: it loads through the engine and runs start-up to the first choice.
#include <gtest/gtest.h>

#include "data/score_manager.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "shell/shell_fixture.h"

namespace zg::testing {
namespace {

class ShellStartSceneTest : public ShellTest {};

TEST_F(ShellStartSceneTest, StartSceneRunsStartUpWithoutErrors) {
  // A new player: start-up ends in the tutorial, with nothing logged as an error.
  engine::LogCapture log;
  ASSERT_TRUE(engine::SceneManager::LoadSceneAsync("Start"));
  Settle();

  std::vector<std::string> errors;
  for (const auto& line : log.Lines()) {
    if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
  }
  EXPECT_EQ(errors, std::vector<std::string>{});
  EXPECT_EQ(ActiveScene(), "Tutorial");

  const GameManager* manager = GameManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_NE(SoundManager::Instance(), nullptr);
  EXPECT_NE(UIManager::Instance(), nullptr);
  EXPECT_NE(_02_Scripts::GameManager::ScoreManager::Instance(), nullptr);
  EXPECT_EQ(engine::GameObject::Find("LoadingScreen"), nullptr);  // gone with the start scene
  EXPECT_EQ(manager->GetState(), Gamestate::PLAYING);
  EXPECT_EQ(engine::PlayerPrefs::GetString("default"), "config");
}

}  // namespace
}  // namespace zg::testing
