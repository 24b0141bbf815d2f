// The start scene file: it loads through the engine and runs start-up to the first choice.
#include <gtest/gtest.h>

#include "data/score_manager.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "shell/shell_fixture.h"

namespace zg::testing {
namespace {

class ShellStartSceneTest : public ShellTest {};

TEST_F(ShellStartSceneTest, StartSceneRunsStartUpWithoutErrors) {
  // No scene file for the tutorial exists yet, so the first choice is refused: the one error
  // expected.
  engine::SceneManager::UnregisterScene("Tutorial");
  engine::LogCapture log;
  ASSERT_TRUE(engine::SceneManager::LoadSceneAsync("Start"));
  Settle();

  std::vector<std::string> errors;
  for (const auto& line : log.Lines()) {
    if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
  }
  EXPECT_EQ(errors, std::vector<std::string>{"[GameManager] Error with load scene:Tutorial"});

  const GameManager* manager = GameManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_NE(SoundManager::Instance(), nullptr);
  EXPECT_NE(UIManager::Instance(), nullptr);
  EXPECT_NE(_02_Scripts::GameManager::ScoreManager::Instance(), nullptr);
  const auto* loading = engine::GameObject::Find("LoadingScreen");
  ASSERT_NE(loading, nullptr);
  EXPECT_TRUE(loading->activeSelf());
  EXPECT_EQ(manager->GetState(), Gamestate::INIT);
  EXPECT_EQ(engine::PlayerPrefs::GetString("default"), "config");
}

}  // namespace
}  // namespace zg::testing
