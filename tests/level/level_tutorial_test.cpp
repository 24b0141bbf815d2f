// The introduction level's controller: no stored record, remembered pick-ups count as plain ones,
// and no game-over panel: running out of hearts pauses play for a moment, then the dog gets a
// fresh set and play goes on.
#include <gtest/gtest.h>

#include "level/level_controller_tutorial.h"
#include "level/level_fixture.h"
#include "menus/menu_actions.h"

namespace zg::testing {
namespace {

class LevelTutorialTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    controllerType = "LevelControllerTutorial";
    controllerFields = {{"isTutorial", true}};
  }
};

TEST_F(LevelTutorialTest, RunningOutOfHeartsRefillsThemAfterAPauseWithoutAPanel) {
  StartLevel("TutorialTest");
  ASSERT_NE(dynamic_cast<LevelControllerTutorial*>(controller), nullptr);
  LoseAllHearts();
  EXPECT_EQ(controller->hearts, 0);
  EXPECT_EQ(controller->countDead, 1);
  EXPECT_TRUE(controller->gamePaused);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_FALSE(controller->isSummaryOpen) << "no game-over panel in the introduction";
  EXPECT_NE(summary->type, "gameOver");
  Raise(EventLevel::EnergyDown);  // a hit while paused is no second game over
  EXPECT_EQ(controller->countDead, 1);

  ButtonNamed("Pause")->Press();
  auto* menus = FindComponent<_10_Modules::Menu::MenuActions>("Menus");
  ASSERT_NE(menus, nullptr);
  EXPECT_FALSE(menus->gameObject().activeSelf())
      << "no pause menu over the game over: the refill would resume play under it";
  EXPECT_TRUE(ButtonNamed("Pause")->interactable);

  Step(15);
  EXPECT_EQ(controller->hearts, -1) << "still paused half a second later";
  Step(20);
  EXPECT_EQ(controller->hearts, 3);
  EXPECT_EQ(controller->_energy, 100);
  EXPECT_FALSE(controller->gamePaused);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  ASSERT_TRUE(controller->_knockable);
  EXPECT_TRUE(controller->_knockable->isImmune());
}

TEST_F(LevelTutorialTest, RememberedPickUpsCountAsPlainOnesAndNothingIsStored) {
  StartLevel("TutorialTest");
  int coins = -1;
  gm->getStorage().GetScore([&coins](const auto& data) { coins = data.coins; });
  RaiseRemembered(EventLevel::CollectCoin, "coin_0");
  RaiseRemembered(EventLevel::CollectBone, "bone_1");
  RaiseRemembered(EventLevel::HotAirBalloonCollected, "airBalloon_1");
  EXPECT_EQ(controller->_coins, coins + 1);
  EXPECT_EQ(controller->_bones, 1);
  EXPECT_EQ(controller->_balloon, 1) << "the introduction's balloon counts";
  EXPECT_EQ(hud->balloonLabel->text, "1");
  EXPECT_EQ(hud->balloonLabelRequirement->text, "/2") << "its scene holds two balloons";
  int balloons = -1;
  gm->getStorage().GetScore([&balloons](const auto& data) { balloons = data.airBalloons; });
  EXPECT_EQ(balloons, 0) << "a lesson's balloon is not one of the world's";
  EXPECT_FALSE(controller->userData.has_value());
  controller->LevelComplete();
  EXPECT_TRUE(StoredLevel().eventsTriggered.empty());
}

}  // namespace
}  // namespace zg::testing
