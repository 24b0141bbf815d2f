// Collectibles driven through the engine loop: the dog (a stand-in, or the real dog template)
// touches their triggers in real physics steps, and a probe level controller records what the
// game manager passes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "enemies/barkable_behaviours.h"
#include "enemies/knockable_enemy.h"
#include "enemies/level_fixture.h"
#include "environment/collectibles/collect_bone_ui.h"
#include "environment/collectibles/collectible_behaviour.h"
#include "environment/collectibles/linked_collectibles_manager.h"
#include "environment/collectibles/load_coin.h"
#include "environment/collectibles/map_collectible_behaviour.h"
#include "environment/collectibles/spawn_on_area.h"
#include "environment/movable/movable_waypoints.h"
#include "pieces/on_off_trigger_animation.h"
#include "platform/base/log.h"
#include "platform/core/assets.h"
#include "player/player_behaviour.h"

namespace zg::testing {
namespace {

using _02_Scripts::Collectibles::CollectibleBehaviour;
using _02_Scripts::Collectibles::LoadCoin;
using _02_Scripts::Collectibles::BonesBehaviour::CollectBoneUI;
using _02_Scripts::Collectibles::BonesBehaviour::LinkedCollectiblesManager;
using _02_Scripts::Collectibles::BonesBehaviour::SpawnOnArea;
using _02_Scripts::General::CollectibleType;
using _02_Scripts::General::MapCollectibleBehaviour;
using engine::GameObject;
using engine::Vector3;

class CollectiblesTest : public LevelPieceTest {
 protected:
  void SetUp() override {
    LevelPieceTest::SetUp();
    AddChannels({"bonePick", "coin", "BigBonePrize"});
    engine::Assets::RegisterTemplate("TestFlyingBone", engine::Json::parse(R"({"objects": [
      {"id": 1, "name": "Flying bone", "rotation": {"z": 30},
       "components": [{"type": "CollectBoneUI", "id": 2,
                       "fields": {"speed": 5, "initialOffset": 2}}]}]})"));
    engine::Assets::RegisterTemplate("TestBalloonTaken", engine::Json::parse(R"({"objects": [
      {"id": 1, "name": "Balloon taken", "tag": "Replacement"}]})"));
    engine::Assets::RegisterTemplate("TestRainBone", engine::Json::parse(R"({"objects": [
      {"id": 1, "name": "Rain bone", "tag": "RainBone"}]})"));
  }
  void TearDown() override {
    for (const char* name : {"TestFlyingBone", "TestBalloonTaken", "TestRainBone"}) {
      engine::Assets::UnregisterTemplate(name);
    }
    LevelPieceTest::TearDown();
  }

  // A collectible trigger on the Collectible layer; `configure` runs before its first frame.
  template <class Configure>
  CollectibleBehaviour* MakeCollectible(const std::string& name, const Vector3& position,
                                        Configure configure, bool withBody = false) {
    auto* go = GameObject::Create(name);
    go->set_layer(Layers::kCollectible);
    go->transform().set_position(position);
    if (withBody) go->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
    auto* trigger = go->AddComponent<engine::SphereCollider>();
    trigger->set_radius(0.4f);
    trigger->set_isTrigger(true);
    auto* c = go->AddComponent<CollectibleBehaviour>();
    configure(*c);
    return c;
  }
  CollectibleBehaviour* MakeBone(const Vector3& position, int value = 1) {
    return MakeCollectible("Bone", position, [value](CollectibleBehaviour& c) {
      c.eventName = EventLevel::CollectBone;
      c.value = value;
    });
  }

  GameObject* MakeCounter(const Vector3& position) {
    auto* counter = GameObject::Create("Bone counter");
    counter->set_tag("UIBoneCount");
    counter->transform().set_position(position);
    return counter;
  }
};

// ---------------------------------------------------------------------------------------------
// What one pick-up reports at once, and how the collectible goes away.

struct PickUpCase {
  const char* name;
  int value;
  bool remembered;
  bool flyingCopy;
  bool countOnCollect;
  bool disabledToCollected;
  std::vector<ReceivedEvent> atPickUp;
};

class CollectiblePickUpTest : public CollectiblesTest,
                              public ::testing::WithParamInterface<PickUpCase> {};

TEST_P(CollectiblePickUpTest, ReportsAtPickUpThenGoesAway) {
  const PickUpCase& p = GetParam();
  MakeCounter({30, 10, 0});
  CollectibleBehaviour* bone = MakeCollectible("Bone", {3, 0, 0}, [&](CollectibleBehaviour& c) {
    c.eventName = EventLevel::CollectBone;
    c.value = p.value;
    c.idElement = "bone_7";
    c._rememberCollected = p.remembered;
    c.countOnCollect = p.countOnCollect;
    c.disabledToCollected = p.disabledToCollected;
    if (p.flyingCopy) c.collectedObject = engine::TemplateRef{"TestFlyingBone"};
  });
  engine::Ref<GameObject> boneObject = &bone->gameObject();
  GameObject* dog = MakeDogStandIn({0, 0, 0});
  Step(2);
  EXPECT_TRUE(events.empty()) << "nothing before the dog touches it";

  MoveTo(dog, {3, 0, 0}, 1);
  EXPECT_EQ(events, p.atPickUp);
  EXPECT_TRUE(Played("bonePick"));
  if (p.disabledToCollected) {
    ASSERT_TRUE(boneObject);
    EXPECT_FALSE(boneObject->activeSelf());
    StepSeconds(2.0f);
    EXPECT_TRUE(boneObject) << "a reusable collectible is only deactivated";
  } else if (p.flyingCopy) {
    EXPECT_FALSE(boneObject) << "with a flying copy the collectible goes at once";
  } else {
    StepSeconds(1.3f);
    EXPECT_TRUE(boneObject) << "destroyed only after `time` (1.5 s)";
    StepSeconds(0.4f);
    EXPECT_FALSE(boneObject);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CollectiblePickUpTest,
    ::testing::Values(
        PickUpCase{"ValueThree",
                   3,
                   false,
                   false,
                   false,
                   false,
                   {Plain(EventLevel::CollectBone), Plain(EventLevel::CollectBone),
                    Plain(EventLevel::CollectBone)}},
        PickUpCase{"RememberedOnlyWithItsKey",
                   2,
                   true,
                   false,
                   false,
                   false,
                   {WithKey(EventLevel::CollectBone, "bone_7"),
                    WithKey(EventLevel::CollectBone, "bone_7")}},
        PickUpCase{"FlyingCopyReportsNothingYet", 3, false, true, false, false, {}},
        PickUpCase{"FlyingCopyCountOnCollectOnce",
                   3,
                   false,
                   true,
                   true,
                   false,
                   {Plain(EventLevel::CollectBone)}},
        PickUpCase{"FlyingCopyRememberedKeyOnce",
                   3,
                   true,
                   true,
                   false,
                   false,
                   {WithKey(EventLevel::CollectBone, "bone_7")}},
        PickUpCase{
            "DisabledToCollected", 1, false, false, false, true, {Plain(EventLevel::CollectBone)}}),
    [](const ::testing::TestParamInfo<PickUpCase>& param) {
      return std::string(param.param.name);
    });

// A pick-up counts once and leaves play at once: running back through it before it is gone
// counts nothing, and it is neither drawn nor touchable while it waits to be destroyed.
TEST_F(CollectiblesTest, APickUpCountsOnceAndLeavesPlayAtOnce) {
  struct Case {
    const char* name;
    EventLevel event;
    bool remembered;
    ReceivedEvent expected;
  };
  for (const Case& c : {Case{"Gem", EventLevel::CollectCoin, false, Plain(EventLevel::CollectCoin)},
                        Case{"Balloon", EventLevel::HotAirBalloonCollected, true,
                             WithKey(EventLevel::HotAirBalloonCollected, "airBalloon_1")}}) {
    SCOPED_TRACE(c.name);
    events.clear();
    CollectibleBehaviour* gem = MakeCollectible(c.name, {3, 0, 0}, [&](CollectibleBehaviour& b) {
      b.eventName = c.event;
      b.idElement = "airBalloon_1";
      b._rememberCollected = c.remembered;
    });
    auto* art = GameObject::Create("Art");
    art->transform().SetParent(&gem->transform(), false);
    auto* picture = art->AddComponent<engine::SphereRenderer>();
    engine::Ref<GameObject> gemRef = &gem->gameObject();
    GameObject* dog = MakeDogStandIn({0, 0, 0});
    Step(2);
    MoveTo(dog, {3, 0, 0}, 1);
    EXPECT_EQ(events, std::vector<ReceivedEvent>{c.expected});
    EXPECT_FALSE(picture->enabled()) << "not drawn from the moment it is taken";
    EXPECT_FALSE(gem->GetComponent<engine::Collider>()->enabled());
    for (int pass = 0; pass < 3; ++pass) {
      MoveTo(dog, {0, 0, 0}, 2);
      MoveTo(dog, {3, 0, 0}, 2);
    }
    EXPECT_EQ(events, std::vector<ReceivedEvent>{c.expected}) << "counted exactly once";
    EXPECT_TRUE(gemRef) << "destroyed only after `time`";
    StepSeconds(1.5f);
    EXPECT_FALSE(gemRef);
    engine::Destroy(dog);
    Step(1);
  }
}

TEST_F(CollectiblesTest, PickUpSoundFollowsTheType) {
  struct Case {
    CollectibleType type;
    const char* sound;  // "" : none of the channels
  };
  for (const Case& c :
       {Case{CollectibleType::Bone, "bonePick"}, Case{CollectibleType::Coin, "coin"},
        Case{CollectibleType::HotAirBalloon, ""}, Case{CollectibleType::Magnet, ""}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    SilenceChannels();
    MakeCollectible("Piece", {0, 0, 0}, [&](CollectibleBehaviour& b) { b.type = c.type; });
    GameObject* dog = MakeDogStandIn({-3, 0, 0});
    Step(1);
    MoveTo(dog, {0, 0, 0}, 1);
    for (const char* name : {"bonePick", "coin"})
      EXPECT_EQ(Played(name), std::string(c.sound) == name);
    engine::Destroy(dog);
    StepSeconds(2.0f);
  }
}

TEST_F(CollectiblesTest, WithoutSoundManagerWarnsAndStillCounts) {
  engine::Destroy(&SoundManager::Instance()->gameObject());
  Step(1);
  ASSERT_EQ(SoundManager::Instance(), nullptr);
  engine::LogCapture log;
  MakeBone({2, 0, 0});
  GameObject* dog = MakeDogStandIn({-2, 0, 0});
  Step(1);
  MoveTo(dog, {2, 0, 0}, 1);
  EXPECT_EQ(events, std::vector<ReceivedEvent>{Plain(EventLevel::CollectBone)});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Unable to find Sound Manager (no SoundManager instance)"));
}

TEST_F(CollectiblesTest, TypeOutOfRangeIsAnErrorAfterCounting) {
  engine::LogCapture log;
  auto* c = MakeCollectible("Odd", {2, 0, 0}, [](CollectibleBehaviour& b) {
    b.type = static_cast<CollectibleType>(9);
    b.eventName = EventLevel::CollectBone;
  });
  GameObject* dog = MakeDogStandIn({-2, 0, 0});
  Step(1);
  MoveTo(dog, {2, 0, 0}, 1);
  EXPECT_EQ(events, std::vector<ReceivedEvent>{Plain(EventLevel::CollectBone)});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CollectibleType 9 is out of range"));
  EXPECT_TRUE(c->removing());
}

// ---------------------------------------------------------------------------------------------
// The flying copy.

TEST_F(CollectiblesTest, FlyingCopyReportsOnArrivalOnly) {
  GameObject* counter = MakeCounter({10, 0, 0});
  MakeCollectible("Bone", {0, 0, 0}, [](CollectibleBehaviour& c) {
    c.eventName = EventLevel::CollectBone;
    c.value = 3;
    c.collectedObject = engine::TemplateRef{"TestFlyingBone"};
  });
  GameObject* dog = MakeDogStandIn({-3, 0, 0});
  Step(1);
  MoveTo(dog, {0, 0, 0}, 1);
  GameObject* copy = GameObject::Find("Flying bone");
  ASSERT_NE(copy, nullptr);
  auto* ui = copy->GetComponent<CollectBoneUI>();
  EXPECT_EQ(ui->eventLevel(), EventLevel::CollectBone);
  EXPECT_EQ(ui->eventValue(), 3);
  EXPECT_NEAR(glm::degrees(glm::eulerAngles(copy->transform().rotation()).z), 30.0f, 0.01f)
      << "the copy keeps its template's rotation";
  engine::Ref<GameObject> copyRef = copy;

  // 10 units at speed 5: about two seconds. The counter moves up while the copy flies.
  StepSeconds(1.0f);
  EXPECT_TRUE(events.empty());
  EXPECT_GT(copy->transform().position().x, 0.5f);
  counter->transform().set_position({10, 2, 0});
  StepSeconds(0.8f);
  EXPECT_TRUE(events.empty());
  StepSeconds(0.5f);
  EXPECT_EQ(events, std::vector<ReceivedEvent>(3, Plain(EventLevel::CollectBone)));
  Step(1);
  EXPECT_FALSE(copyRef) << "destroyed on arrival";
}

TEST_F(CollectiblesTest, FlyingCopyWithoutCounterLogsAndReportsNothing) {
  engine::LogCapture log;
  MakeCollectible("Bone", {0, 0, 0}, [](CollectibleBehaviour& c) {
    c.eventName = EventLevel::CollectBone;
    c.collectedObject = engine::TemplateRef{"TestFlyingBone"};
  });
  GameObject* dog = MakeDogStandIn({-3, 0, 0});
  Step(1);
  MoveTo(dog, {0, 0, 0}, 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UIBoneCount tag not found"));
  StepSeconds(3.0f);
  EXPECT_TRUE(events.empty());
  GameObject* copy = GameObject::Find("Flying bone");
  ASSERT_NE(copy, nullptr) << "the copy stays where it was made";
  EXPECT_NEAR(copy->transform().position().x, 0.0f, 1e-4f);
}

// ---------------------------------------------------------------------------------------------
// The magnet, with the real dog.

TEST_F(CollectiblesTest, MagnetPullFollowsTheDogUntilItIsReached) {
  GameObject* dog = MakeRealDog({0, 0.1f, 0});
  ASSERT_NE(dog, nullptr);
  ASSERT_EQ(_02_Scripts::Player::PlayerBehaviour::Instance(),
            dog->GetComponent<_02_Scripts::Player::PlayerBehaviour>());
  auto* magnet = GameObject::Create("Magnet effect");
  magnet->set_tag("BoneMagnetEffect");
  magnet->transform().SetParent(&dog->transform(), false);
  magnet->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
  auto* field = magnet->AddComponent<engine::SphereCollider>();
  field->set_radius(4.0f);
  field->set_isTrigger(true);
  CollectibleBehaviour* bone = MakeBone({-6, 1.5f, 0});
  Step(5);
  EXPECT_FALSE(bone->pulledByMagnet()) << "outside the magnet's reach";
  MoveTo(dog, {-2, 0.1f, 0}, 1);
  ASSERT_TRUE(bone->pulledByMagnet());

  // The dog runs away faster than the pull closes in, out of the magnet's reach: the bone keeps
  // following it all the same.
  float x = -2.0f;
  for (int frame = 0; frame < 15; ++frame) {
    x += 3.0f;
    MoveTo(dog, {x, 0.1f, 0}, 1);
  }
  EXPECT_TRUE(events.empty());
  const float gap = dog->transform().position().x - bone->transform().position().x;
  EXPECT_GT(bone->transform().position().x, 25.0f) << "the bone followed the dog";
  EXPECT_GT(gap, 4.5f) << "beyond the magnet's reach";

  // Once the dog stands still the bone reaches it and is collected.
  Step(15);
  EXPECT_EQ(events, std::vector<ReceivedEvent>{Plain(EventLevel::CollectBone)});
}

// ---------------------------------------------------------------------------------------------
// Bone chains.

class BoneChainTest : public CollectiblesTest {
 protected:
  void SetUp() override {
    CollectiblesTest::SetUp();
    auto* chainObject = GameObject::Create("Chain");
    chain = chainObject->AddComponent<LinkedCollectiblesManager>();
    for (int i = 0; i < 3; ++i) {
      const bool leader = i == 2;
      members.push_back(MakeCollectible(
          leader ? "Leader" : "Member " + std::to_string(i),
          {3.0f * static_cast<float>(i + 1), 2, 0},
          [leader](CollectibleBehaviour& c) {
            c.eventName = EventLevel::CollectBone;
            c.isLinked = true;
            c.isLeader = leader;
          },
          true));
      chain->collectibles.emplace_back(&members.back()->gameObject());
    }
    chain->leader = &members.back()->gameObject();
    prize = GameObject::Create("Big bone");
    prize->SetActive(false);
    prizeSpot = GameObject::Create("Prize spot");
    prizeSpot->transform().set_position({20, 3, 0});
    chain->prize = prize;
    chain->prizePosition = &prizeSpot->transform();
    chain->isBone = true;
    chain->timeToWait = 1.0f;
    auto* fail = chainObject->AddComponent<engine::AudioSource>();
    fail->playOnAwake = false;
    fail->clip = LongClip("fail");
    chain->failEffectSource = fail;
    camTarget = GameObject::Create("Camera target");
    chain->focusCameraTargets = {camTarget};
    dog = MakeDogStandIn({0, 2, 0});
    Step(1);
  }

  void Take(int index) {
    SilenceChannels();
    MoveTo(dog, members[static_cast<std::size_t>(index)]->transform().position(), 1);
  }

  LinkedCollectiblesManager* chain = nullptr;
  std::vector<CollectibleBehaviour*> members;
  GameObject* prize = nullptr;
  GameObject* prizeSpot = nullptr;
  GameObject* camTarget = nullptr;
  GameObject* dog = nullptr;
};

TEST_F(BoneChainTest, EveryMemberKnowsItsChain) {
  for (auto* m : members) EXPECT_EQ(m->linkedManager.get(), chain);
}

TEST_F(BoneChainTest, LeaderFirstDropsTheOthersAndFails) {
  Take(2);
  EXPECT_EQ(events, std::vector<ReceivedEvent>{Plain(EventLevel::CollectBone)});
  EXPECT_TRUE(chain->failEffectSource->isPlaying());
  EXPECT_FALSE(Played("bonePick")) << "the leader makes no pick-up sound";
  EXPECT_TRUE(members[2]->gameObject().activeSelf()) << "the leader is not deactivated";
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(
        members[static_cast<std::size_t>(i)]->GetComponent<engine::Rigidbody>()->isKinematic());
  }
  const float y0 = members[0]->transform().position().y;
  dog->transform().set_position({-10, 2, 0});
  StepSeconds(0.5f);
  EXPECT_LT(members[0]->transform().position().y, y0 - 0.5f) << "the dropped bones fall";
  EXPECT_EQ(chain->collectibles.size(), 2u);
  EXPECT_FALSE(chain->prizeArmed());
  EXPECT_TRUE(camTarget->activeSelf());
}

TEST_F(BoneChainTest, RightOrderShowsThePrizeAfterTheWait) {
  Take(0);
  EXPECT_TRUE(Played("bonePick"));
  Take(1);
  EXPECT_FALSE(chain->prizeArmed());
  Take(2);
  EXPECT_EQ(events.size(), 3u);
  EXPECT_TRUE(chain->prizeArmed());
  EXPECT_FALSE(camTarget->activeSelf()) << "the chain's camera targets are switched off";
  EXPECT_FALSE(chain->failEffectSource->isPlaying());
  StepSeconds(0.8f);
  EXPECT_FALSE(prize->activeSelf());
  EXPECT_FALSE(Played("BigBonePrize"));
  StepSeconds(0.3f);
  EXPECT_TRUE(prize->activeSelf());
  EXPECT_TRUE(Played("BigBonePrize"));
  EXPECT_EQ(prize->transform().position(), prizeSpot->transform().position());
  EXPECT_FALSE(chain->prizeArmed());
}

TEST_F(BoneChainTest, DroppedBonesCollectedAfterwardsStillGiveThePrize) {
  Take(2);
  // Catch the two dropped bones where they fell to.
  for (int i = 0; i < 2; ++i) {
    auto* m = members[static_cast<std::size_t>(i)];
    m->GetComponent<engine::Rigidbody>()->set_isKinematic(true);
    MoveTo(dog, m->transform().position(), 1);
  }
  EXPECT_TRUE(chain->prizeArmed());
  StepSeconds(1.1f);
  EXPECT_TRUE(prize->activeSelf());
}

TEST_F(BoneChainTest, TouchingATakenLeaderAgainChangesNothing) {
  Take(0);
  Take(1);
  Take(2);
  StepSeconds(1.1f);
  ASSERT_TRUE(prize->activeSelf());
  prize->SetActive(false);
  // A taken leader is out of play: a second contact counts nothing and brings no prize.
  MoveTo(dog, {-5, 2, 0}, 1);
  MoveTo(dog, members[2]->transform().position(), 1);
  EXPECT_EQ(events.size(), 3u);
  EXPECT_FALSE(chain->prizeArmed());
  StepSeconds(1.1f);
  EXPECT_FALSE(prize->activeSelf());
}

// ---------------------------------------------------------------------------------------------
// Remembered collectibles: balloons and coins.

TEST_F(CollectiblesTest, BalloonTakenInAnEarlierPlayIsReplacedAndCannotBeTakenAgain) {
  auto makeBalloon = [this](const std::string& name, float x) {
    return MakeCollectible(name, {x, 0, 0}, [](CollectibleBehaviour& c) {
      c.type = CollectibleType::HotAirBalloon;
      c.eventName = EventLevel::HotAirBalloonCollected;
      c._rememberCollected = true;
    });
  };
  CollectibleBehaviour* taken = makeBalloon("Balloon A", 3);
  CollectibleBehaviour* fresh = makeBalloon("Balloon B", 6);
  CollectibleBehaviour* hidden = makeBalloon("Balloon C", 9);
  hidden->gameObject().SetActive(false);
  const std::vector<std::string> stored{"balloon_0", "balloon_2"};
  std::vector<MapCollectibleBehaviour> records{
      {"balloon_0", taken, engine::TemplateRef{"TestBalloonTaken"}},
      {"balloon_1", fresh, engine::TemplateRef{"TestBalloonTaken"}},
      {"balloon_2", hidden, engine::TemplateRef{"TestBalloonTaken"}}};
  std::vector<bool> found;
  found.reserve(records.size());
  for (const auto& r : records) found.push_back(r.Apply(stored));
  EXPECT_EQ(found, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(fresh->idElement, "balloon_1");
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Replacement").size(), 1u)
      << "the inactive balloon waits until it is enabled";
  engine::Ref<GameObject> takenRef = &taken->gameObject();
  Step(1);
  EXPECT_FALSE(takenRef);

  GameObject* dog = MakeDogStandIn({0, 0, 0});
  Step(1);
  MoveTo(dog, {3, 0, 0});
  EXPECT_TRUE(events.empty()) << "a replaced balloon reports nothing";
  MoveTo(dog, {6, 0, 0});
  EXPECT_EQ(events,
            std::vector<ReceivedEvent>{WithKey(EventLevel::HotAirBalloonCollected, "balloon_1")});

  hidden->gameObject().SetActive(true);
  auto replacements = GameObject::FindGameObjectsWithTag("Replacement");
  ASSERT_EQ(replacements.size(), 2u);
  EXPECT_EQ(replacements[1]->transform().position(), Vector3(9, 0, 0));
}

TEST_F(CollectiblesTest, LoadCoinNumbersTheCoinsAndHidesTheCollected) {
  std::vector<CollectibleBehaviour*> coins;
  coins.reserve(3);
  for (int i = 0; i < 3; ++i) {
    coins.push_back(MakeCollectible("Coin " + std::to_string(i),
                                    {3.0f * static_cast<float>(i + 1), 0, 0},
                                    [](CollectibleBehaviour& c) {
                                      c.type = CollectibleType::Coin;
                                      c.eventName = EventLevel::CollectCoin;
                                    }));
  }
  auto* holder = GameObject::Create("Coins");
  holder->SetActive(false);
  auto* load = holder->AddComponent<LoadCoin>();
  for (auto* c : coins) load->coins.emplace_back(c);
  holder->SetActive(true);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(coins[static_cast<std::size_t>(i)]->idElement, "coin_" + std::to_string(i));
    EXPECT_TRUE(coins[static_cast<std::size_t>(i)]->_rememberCollected);
  }
  engine::Ref<GameObject> first = &coins[0]->gameObject();
  load->HideCollected({"coin_0", "coin_9"});
  Step(1);
  EXPECT_FALSE(first);

  GameObject* dog = MakeDogStandIn({0, 0, 0});
  Step(1);
  MoveTo(dog, {6, 0, 0});
  EXPECT_EQ(events, std::vector<ReceivedEvent>{WithKey(EventLevel::CollectCoin, "coin_1")});
  EXPECT_TRUE(Played("coin"));
}

// ---------------------------------------------------------------------------------------------
// Raining bones.

TEST_F(CollectiblesTest, SpawnOnAreaRainsCopiesBetweenItsPoints) {
  auto* left = GameObject::Create("Left");
  left->transform().set_position({5, 2, 3});
  auto* right = GameObject::Create("Right");
  right->transform().set_position({1, 4, 1});
  auto* rain = GameObject::Create("Rain")->AddComponent<SpawnOnArea>();
  rain->objectToSpawn = engine::TemplateRef{"TestRainBone"};
  rain->leftPoint = &left->transform();
  rain->rightPoint = &right->transform();
  rain->frequency = 0.5f;
  Step(1);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("RainBone").size(), 1u) << "the first at start";
  StepSeconds(1.05f);
  auto drops = GameObject::FindGameObjectsWithTag("RainBone");
  EXPECT_EQ(drops.size(), 3u);
  for (GameObject* d : drops) {
    const Vector3 p = d->transform().position();
    EXPECT_GE(p.x, 1.0f);
    EXPECT_LE(p.x, 5.0f);
    EXPECT_EQ(p.y, 4.0f);
    EXPECT_EQ(p.z, 0.0f);
  }
}

}  // namespace
}  // namespace zg::testing

namespace zg::testing {
namespace {

using _02_Scripts::Collectibles::BonesBehaviour::LinkedCollectiblesManager;
using _02_Scripts::Enemies::BarkBehaviour::FallingTrunkBarkableBehaviour;
using _02_Scripts::Enemies::BarkBehaviour::KnockableEnemy;
using _02_Scripts::Enemies::BarkBehaviour::WalkAwayBarkableBehaviour;
using _02_Scripts::Environment::MovableObjects::MovableWaypoints;
using _02_Scripts::EventDriven::OnOffTriggerEvent::OnOffTriggerAnimation;

// The course segment as it ships, with the real dog carried along it (a little above the
// ground so that it reaches the raised pieces) and barking with its own bark collider.
class CourseSegmentTest : public LevelPieceTest {
 protected:
  void SetUp() override {
    LevelPieceTest::SetUp();
    AddChannels({"bonePick", "coin", "BigBonePrize", "BarkToDropTrunkRope"});
    course = engine::Instantiate(engine::TemplateRef{"Course_Collectibles"}, Vector3{0.0f},
                                 engine::IdentityRotation());
    dog = InstantiateDog({0, 0.1f, 0});
    Step(2);
  }
  void RunTo(float x, float y = 0.9f) {
    while (dog->transform().position().x < x) {
      MoveTo(dog, {dog->transform().position().x + 0.3f, y, 0}, 1);
    }
  }
  void BarkWithTheDog() {
    engine::Transform* area = dog->transform().Find("Model/Bark Area");
    ASSERT_NE(area, nullptr);
    area->gameObject().SetActive(true);
    Step(2);
    area->gameObject().SetActive(false);
    Step(1);
  }
  template <class T>
  T* Piece(const std::string& path) {
    engine::Transform* t = course->transform().Find(path);
    return t != nullptr ? t->gameObject().GetComponent<T>() : nullptr;
  }
  bool Has(const ReceivedEvent& e) const {
    return std::find(events.begin(), events.end(), e) != events.end();
  }

  GameObject* course = nullptr;
  GameObject* dog = nullptr;
};

TEST_F(CourseSegmentTest, EveryPieceWorksWithTheRealDog) {
  ASSERT_NE(course, nullptr);
  ASSERT_NE(dog, nullptr);
  // Carried: a kinematic body, so that it sweeps through the pieces at one height.
  dog->GetComponent<engine::Rigidbody>()->set_isKinematic(true);
  RunTo(30.0f);
  EXPECT_EQ(events, (std::vector<ReceivedEvent>{
                        Plain(EventLevel::CollectBone), Plain(EventLevel::CollectCoin),
                        Plain(EventLevel::LetterGCollected), Plain(EventLevel::LetterICollected),
                        Plain(EventLevel::LetterXCollected), Plain(EventLevel::LetterOCollected),
                        WithKey(EventLevel::HotAirBalloonCollected, "course_balloon")}));
  events.clear();

  // The bone that flies to the counter marker, then the chain taken in the right order.
  auto* chain = Piece<LinkedCollectiblesManager>("Bone chain");
  ASSERT_NE(chain, nullptr);
  RunTo(44.0f);
  EXPECT_TRUE(chain->collectibles.empty());
  EXPECT_FALSE(chain->failEffectSource->isPlaying());
  StepSeconds(1.0f);
  EXPECT_TRUE(chain->prize->activeSelf());
  EXPECT_TRUE(Played("BigBonePrize"));
  // The leader, taken last, also brought out a fountain of bones over the prize spot, some of
  // which the dog sweeps up on its way.
  EXPECT_NE(GameObject::Find("Bone fountain"), nullptr);
  EXPECT_GE(std::count(events.begin(), events.end(), Plain(EventLevel::CollectBone)), 5)
      << "the flying bone on its arrival and the four chain bones";

  RunTo(61.0f);
  EXPECT_TRUE(Has(WithKey(EventLevel::CollectCoin, "coin_0")));
  EXPECT_TRUE(Has(WithKey(EventLevel::CollectCoin, "coin_1")));

  // The trunk with ropes: its alert shows as the dog comes near, a bark drops the trunk.
  auto* ropes = Piece<FallingTrunkBarkableBehaviour>("Trunk with ropes");
  auto* sign = Piece<OnOffTriggerAnimation>("Trunk with ropes/Alert sign");
  ASSERT_NE(ropes, nullptr);
  ASSERT_NE(sign, nullptr);
  RunTo(67.5f, 0.1f);
  dog->GetComponent<engine::Rigidbody>()->set_isKinematic(false);
  Step(5);
  EXPECT_TRUE(sign->animator->GetBool("alert"));
  BarkWithTheDog();
  EXPECT_TRUE(Played("BarkToDropTrunkRope"));
  for (const auto& rope : ropes->toDisable) EXPECT_FALSE(rope->activeSelf());
  EXPECT_FALSE(ropes->toUnKinematic[0]->isKinematic());
  EXPECT_FALSE(sign->activate);
  const float trunkY = ropes->toUnKinematic[0]->transform().position().y;
  StepSeconds(1.0f);
  EXPECT_LT(ropes->toUnKinematic[0]->transform().position().y, trunkY - 1.0f);

  // The trunk that falls sideways.
  auto* lateral = Piece<FallingTrunkBarkableBehaviour>("Trunk that falls sideways");
  ASSERT_NE(lateral, nullptr);
  dog->transform().set_position({82.5f, 0.1f, 0});
  Step(3);
  BarkWithTheDog();
  StepSeconds(3.0f);
  const float tilt =
      glm::degrees(glm::eulerAngles(lateral->toUnKinematic[0]->transform().rotation()).z);
  EXPECT_LT(tilt, -45.0f) << "the trunk has fallen over to the right";

  // The tortoise walks away and stops blocking the way.
  auto* tortoise = Piece<WalkAwayBarkableBehaviour>("Tortoise");
  ASSERT_NE(tortoise, nullptr);
  dog->transform().set_position({92.5f, 0.1f, 0});
  Step(3);
  BarkWithTheDog();
  EXPECT_FALSE(tortoise->collidersToDisable[0]->enabled());
  StepSeconds(1.7f);
  EXPECT_FALSE(course->transform().Find("Tortoise/Body")->gameObject().activeSelf())
      << "it has walked off";

  // The snapping plant is knocked out by the bark and wakes up two seconds later.
  auto* plant = Piece<KnockableEnemy>("Snapping plant");
  ASSERT_NE(plant, nullptr);
  dog->transform().set_position({102.0f, 0.1f, 0});
  Step(3);
  BarkWithTheDog();
  EXPECT_TRUE(plant->isKnockedOut());
  EXPECT_FALSE(plant->awakeColliders[0]->enabled());
  EXPECT_TRUE(plant->knockedOutStars->activeSelf());
  StepSeconds(2.0f);
  EXPECT_FALSE(plant->isKnockedOut());

  // The lift waits until the dog stands on it and barks, then carries it up.
  auto* lift = Piece<MovableWaypoints>("Bark lift/Platform");
  ASSERT_NE(lift, nullptr);
  EXPECT_TRUE(lift->stopped);
  dog->transform().set_position({114.6f, 0.6f, 0});
  StepSeconds(0.5f);
  BarkWithTheDog();
  EXPECT_FALSE(lift->stopped);
  StepSeconds(1.5f);
  EXPECT_GT(lift->transform().position().y, 1.5f);
  EXPECT_GT(dog->transform().position().y, 1.5f) << "the dog rides up with it";
}

}  // namespace
}  // namespace zg::testing
