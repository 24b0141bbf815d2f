// The runner's game-over screen as the UI manager shows it: the continue offer with its
// countdown and skip control, the continue for a rewarded video, and the summary.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "data/collectables_data.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/ad_service.h"
#include "runner/game_over_runner_controller.h"
#include "shell/shell_fixture.h"
#include "support/stored_record.h"

namespace zg::testing {
namespace {

using _02_Scripts::GameManager::Model::entities::CollectablesData;
using _02_Scripts::Runner::GameOverRunnerController;
using engine::AdService;
using engine::ShowResult;

class RunnerGameOverTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartAndSettle();
    ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->gameOverRunnerScreen(), nullptr);
    screen = ui->gameOverRunnerScreen()->GetComponent<GameOverRunnerController>();
    ASSERT_NE(screen, nullptr);
  }
  void TearDown() override {
    AdService::SetFixedResult(std::nullopt);
    engine::Time::set_timeScale(1.0f);
    ShellTest::TearDown();
  }

  // Opens the screen as the runner does on a hit: paused, with 120 points, 7 bones, 2 magnets.
  void Open() {
    engine::Time::set_timeScale(0.0f);
    ui->ShowGameOverRunner([this] { ++continued; }, 120, 7, 2, [this] { ++finished; },
                           [this] { ++playedAgain; }, [this] { ++closed; });
  }
  void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds * 30.0f))); }
  bool SkipShown() const { return screen->skipButton && screen->skipButton->activeSelf(); }

  UIManager* ui = nullptr;
  GameOverRunnerController* screen = nullptr;
  int continued = 0;
  int finished = 0;
  int playedAgain = 0;
  int closed = 0;
};

TEST_F(RunnerGameOverTest, TheCountdownShowsSkipAtFiveAndFinishesTheRunAtTen) {
  const CollectablesData before = StoredCollectables(dir);
  Open();
  EXPECT_TRUE(ui->gameOverRunnerScreen()->activeSelf());
  EXPECT_TRUE(screen->waiting);
  EXPECT_EQ(screen->titleContinue->text, "CONTINUE?");
  StepSeconds(3.9f);
  EXPECT_EQ(screen->countDown->text, "6");
  EXPECT_FALSE(SkipShown());
  StepSeconds(1.0f);
  EXPECT_EQ(screen->countDown->text, "5");
  EXPECT_TRUE(SkipShown());
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(StoredCollectables(dir).bones, before.bones)
      << "nothing reaches the stock before the finish";
  StepSeconds(5.2f);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(screen->waiting);
  EXPECT_TRUE(screen->showingSummary());
  EXPECT_EQ(screen->pointsElement->text, "120");
  EXPECT_EQ(screen->bonesElement->text, "7");
  EXPECT_EQ(screen->magnetElement->text, "2");
  EXPECT_EQ(screen->pointLabel->text, "POINTS:");
  Settle(3);
  EXPECT_EQ(StoredCollectables(dir).bones, before.bones + 7);
  EXPECT_EQ(StoredCollectables(dir).magnet, before.magnet + 2);
  StepSeconds(3.0f);
  EXPECT_EQ(finished, 1) << "the finish runs once";

  // Play again hides the screen; a new hit opens a fresh countdown with the skip hidden.
  screen->PlayAgain();
  EXPECT_EQ(playedAgain, 1);
  EXPECT_FALSE(ui->gameOverRunnerScreen()->activeSelf());
  Open();
  EXPECT_FALSE(SkipShown());
  EXPECT_FALSE(screen->showingSummary());
  EXPECT_FLOAT_EQ(screen->time, 10.0f);
}

TEST_F(RunnerGameOverTest, TheSkipControlFinishesAtOnceAndCloseLeaves) {
  Open();
  StepSeconds(5.5f);
  ASSERT_TRUE(SkipShown());
  screen->FinishGame();
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(screen->showingSummary());
  screen->CloseRunner();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(ui->gameOverRunnerScreen()->activeSelf());
}

TEST_F(RunnerGameOverTest, AWatchedVideoContinuesAndASkippedOneFinishes) {
  struct Case {
    ShowResult result;
    int continued;
    int finished;
  };
  for (const Case& c : {Case{ShowResult::Finished, 1, 0}, Case{ShowResult::Skipped, 0, 1},
                        Case{ShowResult::Failed, 0, 1}}) {
    continued = finished = 0;
    AdService::SetFixedResult(c.result);
    Open();
    screen->WatchVideoToContinue();
    EXPECT_FALSE(screen->waiting);
    for (int i = 0; i < 90 && continued + finished == 0; ++i) Settle(1);
    EXPECT_EQ(continued, c.continued) << static_cast<int>(c.result);
    EXPECT_EQ(finished, c.finished) << static_cast<int>(c.result);
    StepSeconds(11.0f);
    EXPECT_EQ(finished, c.finished) << "the countdown stopped with the video";
  }
}

}  // namespace
}  // namespace zg::testing
