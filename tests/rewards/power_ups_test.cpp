// The power-ups and their chooser: a power-up's timeline (in use, cooling down, available again)
// counted in real time while play is paused, the store count it takes, taps refused while it
// works or cools down, a card with none left leading to the market, the tuning by power-up level,
// and the chooser's texts following a language change.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/score_manager.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/core/engine.h"
#include "platform/interface/ui_graphics.h"
#include "player/power_ups.h"
#include "rewards/power_ups_selector.h"
#include "rewards_fixture.h"

namespace zg::testing {
namespace {

using _02_Scripts::GameManager::ScoreManager;
using _02_Scripts::General::PowerUpType;
using _02_Scripts::Player::DogPowerUps;
using _02_Scripts::Player::PowerUpInformation;
using _02_Scripts::Player::PowerUpMagnet;
using _02_Scripts::Player::PowerUpStatus;
using _10_Modules::PowerUps::CardPowerUp;
using _10_Modules::PowerUps::PowerUpsSelector;

class PowerUpsTest : public RewardsTest {
 protected:
  // The game started, a dog with a magnet effect, the chooser, and a magnet power-up on its
  // card with the given tuning.
  void Make(std::vector<PowerUpInformation> tuning = {{1, 5.0f, 10.0f}}) {
    StartGame();
    auto* dog = engine::GameObject::Create("Dog");
    effect = engine::GameObject::Create("Magnet effect");
    effect->transform().SetParent(&dog->transform());
    effect->SetActive(false);
    dog->AddComponent<DogPowerUps>()->references = {{PowerUpType::Magnet, effect}};
    chooserRoot = engine::Instantiate(engine::TemplateRef{"PowerUpsChooser"});
    ASSERT_NE(chooserRoot, nullptr);
    selector = chooserRoot->GetComponent<PowerUpsSelector>();
    card = FindComponent<CardPowerUp>(*chooserRoot, "Magnet Card");
    ASSERT_NE(card, nullptr);
    magnet = engine::GameObject::Create("Power-ups")->AddComponent<PowerUpMagnet>();
    magnet->powerUpInformation = std::move(tuning);
    magnet->CardPowerUp = card;
    Step();
  }

  // What the level controller does when the HUD's power-up button is pressed.
  void OpenChooser() {
    engine::Time::set_timeScale(0.0f);
    chooserRoot->SetActive(true);
    selector->FadeIn([this] {
      ++closed;
      chooserRoot->SetActive(false);
      engine::Time::set_timeScale(1.0f);
    });
    Step(15);
  }

  // The magnets in the store.
  static int Stored() {
    int value = -1;
    engine::WorkerThreads::JoinAll();
    ScoreManager::Instance()->GetScore([&](const auto& data) { value = data.magnet; });
    return value;
  }

  void Seconds(float s) { Step(static_cast<int>(std::lround(s * 30.0f))); }

  engine::GameObject* effect = nullptr;
  engine::GameObject* chooserRoot = nullptr;
  PowerUpsSelector* selector = nullptr;
  CardPowerUp* card = nullptr;
  PowerUpMagnet* magnet = nullptr;
  int closed = 0;
};

TEST_F(PowerUpsTest, AUsedPowerUpWorksForItsDurationThenCoolsDownInRealTime) {
  Make();  // duration 10 s, cooldown 5 s
  OpenChooser();
  EXPECT_EQ(card->count->text, "X 5");  // a new player's magnets
  EXPECT_EQ(card->buttonLabel->text, "USE");
  card->button->Press();
  EXPECT_EQ(Stored(), 4);
  EXPECT_EQ(magnet->state(), PowerUpStatus::InUse);
  EXPECT_TRUE(effect->activeSelf());
  EXPECT_TRUE(card->isInUse);
  EXPECT_EQ(card->count->text, "X 4");
  EXPECT_EQ(card->cooldown->text, "IN USE");
  EXPECT_TRUE(card->cooldown->gameObject().activeSelf());
  EXPECT_FALSE(card->buttonLabel->gameObject().activeSelf());
  // The chooser closes; the level resumes when it has slid out.
  Step(20);
  EXPECT_EQ(closed, 1);
  // Play paused again (the chooser reopened): the duration still runs.
  OpenChooser();
  card->button->Press();  // refused while in use: nothing taken, the chooser stays
  EXPECT_EQ(Stored(), 4);
  EXPECT_TRUE(selector->isOpen());
  Seconds(8.5f);  // 9.7 s since the use
  EXPECT_EQ(magnet->state(), PowerUpStatus::InUse);
  Seconds(0.5f);
  EXPECT_EQ(magnet->state(), PowerUpStatus::Cooldown);
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_TRUE(card->inCooldown);
  EXPECT_EQ(card->cooldown->text, "WAIT FOR 5");
  Seconds(2.0f);
  EXPECT_EQ(card->cooldown->text, "WAIT FOR 3");
  card->button->Press();  // refused while cooling down
  EXPECT_EQ(Stored(), 4);
  Seconds(3.1f);
  EXPECT_EQ(magnet->state(), PowerUpStatus::Available);
  EXPECT_FALSE(card->inCooldown);
  EXPECT_FALSE(card->isInUse);
  EXPECT_FALSE(card->cooldown->gameObject().activeSelf());
  EXPECT_TRUE(card->buttonLabel->gameObject().activeSelf());
  // Available again: the next tap uses another one.
  card->button->Press();
  EXPECT_EQ(Stored(), 3);
  EXPECT_EQ(magnet->state(), PowerUpStatus::InUse);
}

TEST_F(PowerUpsTest, WithNoneLeftTheCardLeadsToTheMarket) {
  Make();
  ScoreManager::Instance()->UseMagnet(5, [](const auto&) {});
  OpenChooser();
  EXPECT_EQ(card->count->text, "X 0");
  EXPECT_EQ(card->buttonLabel->text, "GET MORE");
  auto* ui = _02_Scripts::GameManager::UIManager::Instance();
  ASSERT_NE(ui->market(), nullptr);
  ASSERT_NE(ui->market()->GetComponentInChildren<IMarketScreen>(true), nullptr);
  {
    engine::LogCapture log;
    card->button->Press();
    Step(5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Opening the market on its power-ups tab"));
  }
  EXPECT_TRUE(ui->market()->activeSelf());
  EXPECT_EQ(magnet->state(), PowerUpStatus::Available);
  EXPECT_TRUE(selector->isOpen()) << "nothing used, the chooser stays";
  EXPECT_EQ(closed, 0);
  // Magnets bought meanwhile show when the market closes.
  ScoreManager::Instance()->AddMagnet(3, [](const auto&) {});
  ui->HideMarket();
  EXPECT_EQ(card->count->text, "X 3");
  EXPECT_EQ(card->buttonLabel->text, "USE");
}

TEST_F(PowerUpsTest, ThePowerUpLevelChoosesItsTuning) {
  engine::PlayerPrefs::SetInt("Magnet_level", 2);
  Make({{1, 5.0f, 10.0f}, {2, 4.0f, 2.0f}});
  ASSERT_TRUE(magnet->currentStatus().has_value());
  EXPECT_EQ(magnet->currentStatus()->level, 2);
  OpenChooser();
  card->button->Press();
  Seconds(2.1f);
  EXPECT_EQ(magnet->state(), PowerUpStatus::Cooldown);
}

TEST_F(PowerUpsTest, WithoutTuningForItsLevelAPowerUpCannotBeUsed) {
  engine::PlayerPrefs::SetInt("Magnet_level", 3);
  engine::LogCapture log;
  Make({{1, 5.0f, 10.0f}});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no tuning for Magnet level 3"));
  magnet->StartPowerUp();
  EXPECT_EQ(Stored(), 5);
  EXPECT_FALSE(effect->activeSelf());
}

TEST_F(PowerUpsTest, TheOpenChooserFollowsALanguageChange) {
  Make({{1, 5.0f, 1.0f}});  // the magnet cools down 1 s after its use
  ScoreManager::Instance()->AddVelocity(2, [](const auto&) {});
  magnet->StartPowerUp();
  Seconds(1.2f);
  ASSERT_EQ(magnet->state(), PowerUpStatus::Cooldown);
  OpenChooser();
  EXPECT_EQ(card->cooldown->text.rfind("WAIT FOR ", 0), 0u) << card->cooldown->text;
  auto* velocity = FindComponent<CardPowerUp>(*chooserRoot, "Velocity Card");
  EXPECT_EQ(velocity->count->text, "X 2");
  EXPECT_EQ(selector->title->text, "POWER-UPS");
  SwitchLanguage("es");
  EXPECT_EQ(selector->title->text, "POTENCIADORES");
  EXPECT_EQ(card->title->text, "IMÁN DE HUESOS");
  EXPECT_EQ(card->buttonLabel->text, "USAR");
  EXPECT_EQ(velocity->title->text, "VELOCIDAD");
  Step();  // the cooldown's countdown too
  EXPECT_EQ(card->cooldown->text.rfind("ESPERAR POR ", 0), 0u) << card->cooldown->text;
}

}  // namespace
}  // namespace zg::testing
