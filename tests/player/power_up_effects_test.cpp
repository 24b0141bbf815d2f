// What the power-ups' effect objects on the real dog do while switched on: the shield turns
// knock-outs away and bounces the dog out of a damaging pit instead of sending it back, lifting
// the dog's rise cap only while it is on; the speed boost makes the dog run faster and gives the
// speed back when it goes off.
#include <gtest/gtest.h>

#include <algorithm>

#include "hits_skills_fixture.h"
#include "platform/core/scene_loader.h"
#include "player/power_ups.h"
#include "player/respawn.h"

namespace zg::testing {
namespace {

using _02_Scripts::Player::DogPowerUps;
using _02_Scripts::Player::Respawn;
using PowerUpType = _02_Scripts::General::PowerUpType;

class PowerUpEffectsTest : public DogLevelTest {
 protected:
  engine::GameObject* Effect(PowerUpType key) {
    auto* holder = DogPart<DogPowerUps>();
    EXPECT_NE(holder, nullptr);
    engine::GameObject* effect = holder != nullptr ? holder->EffectFor(key) : nullptr;
    EXPECT_NE(effect, nullptr);
    EXPECT_FALSE(effect != nullptr && effect->activeSelf()) << "effects start off";
    return effect;
  }
};

TEST_F(PowerUpEffectsTest, TheShieldCarriesTheDogOverADamagingPitWithoutAHit) {
  for (const bool shielded : {false, true}) {
    SCOPED_TRACE(shielded ? "shielded" : "unshielded");
    TearDown();
    SetUp();
    SpawnDog();
    engine::GameObject* shield = Effect(PowerUpType::Invincibility);
    ASSERT_NE(shield, nullptr);
    const float riseCap = dog->limitUpVelocity;
    if (shielded) shield->SetActive(true);
    engine::GameObject* zone = engine::Instantiate(engine::TemplateRef{"Respawn"}, {3, 0.5f, 0},
                                                   engine::IdentityRotation());
    ASSERT_NE(zone, nullptr);
    zone->GetComponent<Respawn>()->mustDamage = true;
    zone->GetComponent<Respawn>()->respawnPosition->set_position({-4, 1, 0});
    rig->set_enabled(false);  // the respawn happens at once
    Axis("Horizontal", 1);
    float highest = 0.0f;
    // Long enough to clear the zone; too short to reach it twice after a respawn at -4.
    for (int i = 0; i < (shielded ? 45 : 30); ++i) {
      Step();
      highest = std::max(highest, dogObject->transform().position().y);
    }
    Axis("Horizontal", 0);
    EXPECT_EQ(Count(EventLevel::EnergyDown), shielded ? 0 : 1);
    if (shielded) {
      EXPECT_GT(highest, 2.0f) << "bounced up";
      EXPECT_GT(dogObject->transform().position().x, 3.0f) << "and on across";
      // A knock-out is turned away too.
      knockable->KO();
      EXPECT_FALSE(knockable->isImmune());
      EXPECT_EQ(Count(EventLevel::EnergyDown), 0);
      shield->SetActive(false);
      EXPECT_EQ(dog->limitUpVelocity, riseCap) << "the rise cap comes back";
    } else {
      EXPECT_LT(dogObject->transform().position().x, 0.0f) << "sent back";
    }
  }
}

TEST_F(PowerUpEffectsTest, TheSpeedBoostMakesTheDogFasterWhileItIsOn) {
  SpawnDog();
  engine::GameObject* boost = Effect(PowerUpType::Velocity);
  ASSERT_NE(boost, nullptr);
  const float speed = dog->velocity;
  boost->SetActive(true);
  EXPECT_FLOAT_EQ(dog->velocity, speed * 1.5f);
  Axis("Horizontal", 1);
  Step(15);
  EXPECT_NEAR(DogPart<engine::Rigidbody>()->velocity().x, speed * 1.5f, 0.05f);
  boost->SetActive(false);
  EXPECT_FLOAT_EQ(dog->velocity, speed);
}

}  // namespace
}  // namespace zg::testing
