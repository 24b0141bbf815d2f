// The dog's hits: the knock-out and its timeline (frozen, stunned, stars, immune blink), the
// immune time after a continue, and the respawn zones, on the real dog template in a small
// level run frame by frame.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/rendering/renderer.h"
#include "player/hits_skills_fixture.h"
#include "player/respawn.h"

namespace zg::testing {
namespace {

using _02_Scripts::Player::Respawn;

// A hazard that knocks the dog out when it touches it.
class KnockOnTouch : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override {
    if (!other.CompareTag("Player")) return;
    if (auto* k = other.gameObject().GetComponent<Knockable>()) k->KO();
  }
};

class HitsTest : public DogLevelTest {
 protected:
  engine::GameObject* Hazard(engine::Vector3 at) {
    engine::GameObject* h = engine::GameObject::Create("Hazard");
    h->set_layer(13);
    h->transform().set_position(at);
    auto* box = h->AddComponent<engine::BoxCollider>();
    box->set_isTrigger(true);
    box->set_size({1, 1, 1});
    h->AddComponent<KnockOnTouch>();
    return h;
  }
  bool Stars() const { return Child("Knocked Out Stars")->activeSelf(); }
  engine::Renderer* Skin() const { return Child("Skin")->GetComponent<engine::Renderer>(); }
  // Knocks the dog out by hand and returns the time it happened.
  float KnockOut() {
    knockable->KO();
    return engine::Time::time();
  }
};

TEST_F(HitsTest, TwoHazardsTouchingInTheSameStepCostOneHeart) {
  SpawnDog();
  const int effectsBefore = sound->effectsPlayed();
  Hazard({0, 0.5f, 0});
  Hazard({0.2f, 0.5f, 0});
  Step();

  EXPECT_EQ(Count(EventLevel::EnergyDown), 1);
  EXPECT_TRUE(knockable->immune);
  EXPECT_TRUE(dog->frozen);
  EXPECT_TRUE(Stars());
  EXPECT_TRUE(rig->isShaking());
  EXPECT_EQ(sound->effectsPlayed(), effectsBefore + 1);
  const std::set<std::string> hits = {"dogHitA", "dogHitB", "dogHitC"};
  EXPECT_TRUE(hits.count(sound->lastEffect())) << sound->lastEffect();
  Step(3);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Stunned"));
}

TEST_F(HitsTest, DefaultTimelineFreezesForTwoSecondsAndProtectsForSix) {
  SpawnDog();
  const float t0 = KnockOut();

  RunUntil(t0, 1.9f);
  EXPECT_TRUE(dog->frozen);
  EXPECT_TRUE(Stars());
  EXPECT_TRUE(animator->GetBool("stunned_R"));

  RunUntil(t0, 2.05f);
  EXPECT_FALSE(dog->frozen);
  EXPECT_FALSE(Stars());
  EXPECT_FALSE(animator->GetBool("stunned_R"));
  EXPECT_FALSE(animator->GetBool("stunned_L"));

  // The stunned flags are cleared once more at 4 s.
  RunUntil(t0, 3.0f);
  animator->SetBool("stunned_R", true);
  RunUntil(t0, 4.05f);
  EXPECT_FALSE(animator->GetBool("stunned_R"));

  RunUntil(t0, 5.9f);
  knockable->KO();
  EXPECT_EQ(Count(EventLevel::EnergyDown), 1) << "still immune";
  EXPECT_FALSE(dog->frozen);

  RunUntil(t0, 6.05f);
  EXPECT_FALSE(knockable->immune);
  knockable->KO();
  EXPECT_EQ(Count(EventLevel::EnergyDown), 2);
  EXPECT_TRUE(dog->frozen);
}

TEST_F(HitsTest, StunnedFlagFollowsTheSideTheDogFaces) {
  struct Case {
    float steer;
    bool left;
  };
  for (const Case c : {Case{-1.0f, true}, Case{1.0f, false}}) {
    SCOPED_TRACE(c.left ? "facing left" : "facing right");
    TearDown();
    SetUp();
    SpawnDog();
    Axis("Horizontal", c.steer);
    Step(6);
    Axis("Horizontal", 0);
    Step(2);
    ASSERT_EQ(dog->direction, c.left ? -1 : 1);
    knockable->KO();
    EXPECT_EQ(animator->GetBool("stunned_L"), c.left);
    EXPECT_EQ(animator->GetBool("stunned_R"), !c.left);
  }
}

TEST_F(HitsTest, SetImmuneRestartsTheTimerAndTheBlink) {
  struct Case {
    const char* name;
    bool knockOutFirst;
    bool isRevival;
    float endsAt;  // seconds after the start of the case
  };
  // With a knock-out at 0 and SetImmune(false) at 1 s the immunity lasts to 7 s, not 6 s;
  // a continue alone lasts timeImmuneRevival (3 s here) and never freezes the dog.
  const Case cases[] = {{"restart after a knock-out", true, false, 7.0f},
                        {"continue", false, true, 4.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    SpawnDog();
    knockable->timeImmuneRevival = 3.0f;
    const engine::MaterialPtr base = Skin()->sharedMaterial();
    const float t0 = engine::Time::time();
    if (c.knockOutFirst) knockable->KO();
    RunUntil(t0, 1.0f);
    knockable->SetImmune(c.isRevival);
    EXPECT_TRUE(knockable->immune);

    std::set<const engine::Material*> seen;
    while (engine::Time::time() < t0 + c.endsAt - 0.1f) {
      Step();
      seen.insert(Skin()->sharedMaterial().get());
    }
    EXPECT_TRUE(knockable->immune);
    EXPECT_TRUE(seen.count(knockable->immuneMaterial.get())) << "the skin blinks";
    EXPECT_TRUE(seen.count(base.get()));
    RunUntil(t0, c.endsAt + 0.2f);
    EXPECT_FALSE(knockable->immune);
    EXPECT_EQ(Skin()->sharedMaterial(), base) << "the blink ends on the base material";
    EXPECT_FALSE(dog->frozen);
    EXPECT_EQ(Count(EventLevel::EnergyDown), c.knockOutFirst ? 1 : 0);
  }
}

TEST_F(HitsTest, WithoutStopTimeTheDogStaysFrozenAndImmune) {
  SpawnDog();
  knockable->timeStopped = 0;
  const float t0 = KnockOut();
  RunUntil(t0, 8.0f);
  EXPECT_TRUE(dog->frozen);
  EXPECT_TRUE(knockable->immune);
  EXPECT_TRUE(Stars());
}

TEST_F(HitsTest, AFailingReceiverIsLoggedAndTheKnockOutGoesOn) {
  SpawnDog();
  throwOnEvent = true;
  engine::LogCapture log;
  const float t0 = KnockOut();
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Warning, "Unable to set EnergyDown (receiver failed)"));
  EXPECT_TRUE(dog->frozen);
  RunUntil(t0, 2.05f);
  EXPECT_FALSE(dog->frozen);
}

TEST_F(HitsTest, MissingStarsParticlesSkinAndShakeAreSkipped) {
  rig->gameObject().set_tag("Untagged");  // no main camera: no shake
  dogObject =
      engine::Instantiate(engine::TemplateRef{"Dog"}, {0, 0.05f, 0}, engine::IdentityRotation());
  ASSERT_NE(dogObject, nullptr);
  dog = dogObject->GetComponent<PlayerBehaviour>();
  knockable = dogObject->GetComponent<Knockable>();
  knockable->knockedOutStars = {};
  knockable->knockedOutParticles.clear();
  knockable->sMeshRenderer = {};
  knockable->immuneMaterial = {};
  Step(10);
  engine::LogCapture log;
  const float t0 = KnockOut();
  EXPECT_EQ(Count(EventLevel::EnergyDown), 1);
  EXPECT_TRUE(dog->frozen);
  EXPECT_FALSE(rig->isShaking());
  RunUntil(t0, 6.1f);
  EXPECT_FALSE(dog->frozen);
  EXPECT_FALSE(knockable->immune);
  for (const auto& line : log.Lines()) {
    EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  }
}

TEST_F(HitsTest, RespawnZoneSendsTheDogBackBehindTheTransition) {
  struct Case {
    const char* name;
    bool mustDamage;
    bool withRig;
    int hearts;
  };
  const Case cases[] = {{"free respawn", false, true, 0},
                        {"respawn with damage", true, true, 1},
                        {"no camera rig: at once", true, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    SpawnDog();
    engine::GameObject* zone = engine::Instantiate(engine::TemplateRef{"Respawn"}, {3, 0.5f, 0},
                                                   engine::IdentityRotation());
    ASSERT_NE(zone, nullptr);
    auto* respawn = zone->GetComponent<Respawn>();
    ASSERT_NE(respawn, nullptr);
    ASSERT_TRUE(respawn->respawnPosition);
    respawn->mustDamage = c.mustDamage;
    respawn->respawnPosition->set_position({-4, 1, 0});
    if (!c.withRig) rig->set_enabled(false);

    // The player holds right all along, as one running into a pit does.
    Axis("Horizontal", 1);
    int frames = 0;
    while (!dog->frozen && dogObject->transform().position().x > -1.0f && frames++ < 60) Step();
    ASSERT_LT(frames, 60) << "the dog should have reached the zone";
    if (c.withRig) {
      EXPECT_TRUE(rig->isTransitioning());
      EXPECT_GT(dogObject->transform().position().x, 1.0f) << "not moved before the screen closed";
      frames = 0;
      while (dog->frozen && frames++ < 90) Step();
      // Free again only once the screen is open, still at the spot it was put on.
      EXPECT_LT(rig->screenCover(), 0.01f) << "the dog ran before the screen was open";
    } else {
      Step();
    }
    Axis("Horizontal", 0);
    EXPECT_FALSE(dog->frozen);
    EXPECT_NEAR(dogObject->transform().position().x, -4.0f, 0.2f);
    EXPECT_EQ(Count(EventLevel::EnergyDown), c.hearts);
    if (c.withRig) {
      Step(30);
      EXPECT_LT(rig->screenCover(), 0.01f) << "the screen opens again";
    }
  }
}

}  // namespace
}  // namespace zg::testing
