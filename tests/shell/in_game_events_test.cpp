// Level analytics: the events and data the level controllers report through InGameEvents.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/services/analytics.h"
#include "shell/in_game_events.h"
#include "shell/shell_fixture.h"

namespace zg::testing {
namespace {

class ShellInGameEventsTest : public ShellTest {
 protected:
  std::vector<nlohmann::json> Events() const {
    std::vector<nlohmann::json> out;
    std::ifstream in(dir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
};

TEST_F(ShellInGameEventsTest, ReportsStartWinLossAndExperience) {
  engine::Analytics::Initialize(dir / "analytics.jsonl");
  engine::SceneManager::LoadSceneAsync("Level");
  engine->FinishSceneOperations();
  auto* events = engine::GameObject::Create("LevelController")->AddComponent<InGameEvents>();
  events->init("Brazil", "Level 4", 4);
  events->LevelStart();
  events->IncrementDeaths({1.5f, -2.0f, 0.0f});
  events->IncrementDeaths({12.0f, 3.25f, 0.0f});
  events->LevelWon(2, 3, 87, 1);
  engine::LogCapture log;
  events->LevelLost();
  events->RunnerExperience(1200);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "Lost Stats: Scene:Level  - Index:4"));

  const auto lines = Events();
  ASSERT_EQ(lines.size(), 6u);
  const nlohmann::json start = {{"status", "start"},
                                {"progression01", "Brazil"},
                                {"progression02", "Level 4"},
                                {"progression03", "Level_Progress"}};
  EXPECT_EQ(lines[0]["event"], "progression");
  EXPECT_EQ(lines[0]["data"], start);

  EXPECT_EQ(lines[1]["event"], "level_complete");
  const nlohmann::json won = {{"level_name", "Level"}, {"level_index", 4},
                              {"bones", 87},           {"airBalloons", 1},
                              {"deaths", 2},           {"deathsZone", "(1.5, -2); (12, 3.25)"},
                              {"hearts", 3},           {"stars", 2}};
  EXPECT_EQ(lines[1]["data"], won);
  EXPECT_EQ(lines[2]["data"]["status"], "complete");
  EXPECT_EQ(lines[2]["data"]["score"], 2);

  EXPECT_EQ(lines[3]["event"], "level_fail");
  const nlohmann::json lost = {{"level_name", "Level"},
                               {"level_index", 4},
                               {"deaths", 2},
                               {"deathsZone", "(1.5, -2); (12, 3.25)"}};
  EXPECT_EQ(lines[3]["data"], lost);
  EXPECT_EQ(lines[4]["data"]["status"], "fail");
  EXPECT_FALSE(lines[4]["data"].contains("score"));

  EXPECT_EQ(lines[5]["data"]["progression03"], "Experience");
  EXPECT_EQ(lines[5]["data"]["score"], 1200);
}

}  // namespace
}  // namespace zg::testing
