// Spawners and pools in real frames: the pool's free objects and the base copies, the pooled
// object's reset and its self-removal when its parts are gone, blocked spawn points, the
// spawner's limit and self-removal, the zone detector, and the single spawns on a contact
// (the bone chain's prize among them).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/movable_spawned_object.h"
#include "environment/collectibles/collect_bone_ui.h"
#include "environment/collectibles/collectible_behaviour.h"
#include "environment/collectibles/linked_collectibles_manager.h"
#include "environment/helpers/destroy_on_time.h"
#include "environment/helpers/notify_colliders.h"
#include "environment/movable/movable_on_axis.h"
#include "environment/spawners/detect_collision.h"
#include "environment/spawners/spawn_on_event.h"
#include "environment/spawners/spawn_on_trigger.h"
#include "environment/spawners/spawned_object.h"
#include "environment/spawners/spawner.h"
#include "platform/base/log.h"
#include "platform/core/assets.h"
#include "support/dog_level.h"

namespace zg::testing {
namespace {

using _02_Scripts::Collectibles::CollectibleBehaviour;
using _02_Scripts::Collectibles::BonesBehaviour::LinkedCollectiblesManager;
using _02_Scripts::Enemies::MovableSpawnedObject;
using _02_Scripts::Environment::DetectCollision;
using _02_Scripts::Environment::NotifyColliders;
using _02_Scripts::Environment::SpawnedObject;
using _02_Scripts::Environment::Spawner;
using _02_Scripts::EventDriven::DestroyOnTime;
using _02_Scripts::EventDriven::SpawnOnEvent;
using _02_Scripts::EventDriven::SpawnOnTrigger;
using _02_Scripts::General::SpawnedObjectsPool;
using engine::GameObject;
using engine::Vector3;

class SpawnersTest : public SmallLevel {
 protected:
  SpawnersTest() : SmallLevel("spawners") {}

  void SetUp() override {
    SmallLevel::SetUp();
    GameObject* soundObject = GameObject::Create("SoundManager");
    auto* sound = soundObject->AddComponent<SoundManager>();
    channels =
        AddEffectChannels(*sound, *soundObject, {"CollectWrongBoneFirst", "BigBonePrizeCollected"},
                          [](const std::string& name) {
                            return engine::AudioClip::FromSamples(
                                name, std::vector<std::int16_t>(std::size_t{44100} * 5, 1000));
                          });
  }

  // An inactive pooled object under `parent`, with a SpawnedObject.
  static GameObject* Pooled(const std::string& name, GameObject* parent) {
    GameObject* object = GameObject::Create(name);
    if (parent != nullptr) object->transform().SetParent(&parent->transform(), false);
    object->AddComponent<SpawnedObject>();
    object->SetActive(false);
    return object;
  }
  // A spawner at `at` that spawns every 0.1 s and stays, drawing from one pool of `count`
  // objects (named "Pooled 0", ...).
  Spawner* MakeSpawner(Vector3 at, int count) {
    GameObject* pool = GameObject::Create("Pool");
    for (int i = 0; i < count; ++i) Pooled("Pooled " + std::to_string(i), pool);
    GameObject* object = GameObject::Create("Spawner");
    object->transform().set_position(at);
    auto* spawner = object->AddComponent<Spawner>();
    spawner->activate = true;
    spawner->mustDestroy = false;
    spawner->spawnInterval = 0.1f;
    spawner->baseSpawnObject = Pooled("Base", nullptr);
    spawner->baseSpawnObject->transform().set_rotation(engine::EulerDegrees({0, 0, 30}));
    SpawnedObjectsPool record;
    record.objectsParent = &pool->transform();
    spawner->pools = {record};
    spawner->set_enabled(false);  // the pools are filled when it is enabled
    spawner->set_enabled(true);
    return spawner;
  }
  // A spawn point or zone: a trigger box watched for "Crate" occupants.
  static DetectCollision* MakeZone(const std::string& name, Vector3 at, GameObject* parent) {
    GameObject* zone = GameObject::Create(name);
    if (parent != nullptr) zone->transform().SetParent(&parent->transform(), false);
    zone->transform().set_position(at);
    zone->set_layer(Layers::kTrigger);
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->set_size({1, 1, 4});
    box->set_isTrigger(true);
    auto* detector = zone->AddComponent<DetectCollision>();
    detector->collidedTag = {"Crate"};
    return detector;
  }
  static GameObject* Occupant(const std::string& name, Vector3 at, const char* tag = "Crate") {
    GameObject* crate = GameObject::Create(name);
    crate->set_tag(tag);
    crate->transform().set_position(at);
    crate->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
    crate->AddComponent<engine::BoxCollider>()->set_size({0.5f, 0.5f, 0.5f});
    return crate;
  }
  bool Playing(const std::string& name) { return channels[name]->isPlaying(); }

  std::map<std::string, engine::AudioSource*> channels;
};

// The first free object of the pool is handed out, moved to the spawn point with its pieces
// back in place; with every object in use a copy of the base object (with its rotation) joins
// the pool; an object deactivated meanwhile is free again.
TEST_F(SpawnersTest, PoolHandsOutFreeObjectsThenCopiesTheBaseObject) {
  Spawner* spawner = MakeSpawner({3, 4, 0}, 2);
  GameObject* first = spawner->pools[0].objectsList[0].get();
  ASSERT_NE(first, nullptr);
  GameObject* plank = GameObject::Create("Plank");
  plank->transform().SetParent(&first->transform(), false);
  plank->transform().set_localPosition({0.5f, 0, 0});
  auto* pieces = first->AddComponent<MovableSpawnedObject>();
  pieces->pieces = {plank};
  first->GetComponent<SpawnedObject>()->movableScript = pieces;

  std::vector<GameObject*> handedOut;
  ASSERT_TRUE(StepUntil(
      [&] {
        if (spawner->spawned() > static_cast<int>(handedOut.size())) {
          handedOut.push_back(spawner->lastSpawned());
        }
        return handedOut.size() == 3;
      },
      60));
  EXPECT_EQ(handedOut[0]->name(), "Pooled 0");
  EXPECT_EQ(handedOut[1]->name(), "Pooled 1");
  GameObject* copy = handedOut[2];
  EXPECT_EQ(copy->name(), "Base(Clone)") << "a copy of the base object";
  EXPECT_NE(copy, spawner->baseSpawnObject.get());
  EXPECT_FALSE(spawner->baseSpawnObject->activeSelf()) << "the base object itself stays";
  ASSERT_EQ(spawner->pools[0].objectsList.size(), 3U);
  EXPECT_EQ(spawner->pools[0].objectsList[2].get(), copy);
  EXPECT_EQ(spawner->pools[0].spawnedObjectScripts[2].get(), copy->GetComponent<SpawnedObject>());
  for (GameObject* object : handedOut) {
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(object->transform().position(), (Vector3{3, 4, 0}));
  }
  EXPECT_NEAR(glm::degrees(glm::eulerAngles(copy->transform().rotation()).z), 30.0f, 0.01f);

  // The first object comes back to the pool, its plank knocked away: it is the next one out,
  // plank in place.
  first->SetActive(false);
  plank->transform().set_localPosition({5, 5, 0});
  first->transform().set_position({-20, 0, 0});
  const int before = spawner->spawned();
  ASSERT_TRUE(StepUntil([&] { return spawner->spawned() > before; }, 30));
  EXPECT_EQ(spawner->lastSpawned(), first);
  EXPECT_EQ(first->transform().position(), (Vector3{3, 4, 0}));
  EXPECT_EQ(plank->transform().localPosition(), (Vector3{0.5f, 0, 0}));
}

// Each object handed out is configured through its SpawnedObject: its flying bone copy gets
// the spawner's level event, its on-axis mover the spawner's push.
TEST_F(SpawnersTest, HandedOutObjectsGetTheSpawnersEventAndPush) {
  GameObject* counter = GameObject::Create("Counter");
  counter->set_tag("UIBoneCount");
  counter->transform().set_position({0, 50, 0});
  Spawner* spawner = MakeSpawner({0, 0, 0}, 1);
  spawner->hasCollectedEvent = true;
  spawner->eventLevel = EventLevel::CollectBone;
  spawner->value = 3;
  spawner->movesOnAxis = true;
  spawner->moveForce = 12.0f;
  spawner->maxSpeed = 4.0f;
  spawner->totalLife = 7.0f;
  GameObject* pooled = spawner->pools[0].objectsList[0].get();
  auto* script = pooled->GetComponent<SpawnedObject>();
  auto* copy = pooled->AddComponent<_02_Scripts::Collectibles::BonesBehaviour::CollectBoneUI>();
  auto* mover = pooled->AddComponent<_02_Scripts::Environment::MovableObjects::MovableOnAxis>();
  mover->stopped = true;
  script->boneUiScript = copy;
  script->onAxisScript = mover;
  ASSERT_TRUE(StepUntil([&] { return spawner->spawned() == 1; }, 30));
  EXPECT_EQ(copy->eventLevel(), EventLevel::CollectBone);
  EXPECT_EQ(copy->eventValue(), 3);
  EXPECT_FLOAT_EQ(mover->moveForce, 12.0f);
  EXPECT_FLOAT_EQ(mover->speed, 4.0f);
  EXPECT_FLOAT_EQ(mover->totalLife, 7.0f);
}

// A pooled object switches itself off once every listed part has reported (a repeated or
// unlisted report counts nothing), switches its parts on when it is used again, and counts
// afresh. A part that DestroyOnTime removes reports by itself.
TEST_F(SpawnersTest, SpawnedObjectSwitchesOffWhenItsPartsAreGoneAndCountsAfresh) {
  GameObject* root = GameObject::Create("Pooled pair");
  auto* spawned = root->AddComponent<SpawnedObject>();
  GameObject* a = GameObject::Create("Part A");
  GameObject* b = GameObject::Create("Part B");
  GameObject* stranger = GameObject::Create("Stranger");
  for (GameObject* part : {a, b}) part->transform().SetParent(&root->transform(), false);
  spawned->children = {a, b};
  spawned->childrenToActivate = {a, b};

  a->SetActive(false);
  spawned->NotifyChildInactive(*a);
  spawned->NotifyChildInactive(*a);
  spawned->NotifyChildInactive(*stranger);
  EXPECT_TRUE(root->activeSelf());
  EXPECT_EQ(spawned->inactiveChildren(), 1U);
  b->SetActive(false);
  spawned->NotifyChildInactive(*b);
  EXPECT_FALSE(root->activeSelf()) << "both parts gone";

  root->SetActive(true);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  spawned->NotifyChildInactive(*a);
  EXPECT_TRUE(root->activeSelf()) << "one of two, counted afresh";

  // A part removed on time tells its pooled object.
  GameObject* single = GameObject::Create("Pooled bone");
  auto* holder = single->AddComponent<SpawnedObject>();
  GameObject* bone = GameObject::Create("Bone");
  bone->transform().SetParent(&single->transform(), false);
  bone->AddComponent<DestroyOnTime>()->timeToDestroy = 0.2f;
  holder->children = {bone};
  Step(9);
  EXPECT_FALSE(bone->activeSelf());
  EXPECT_FALSE(single->activeSelf()) << "back in its pool";
}

// With random spawn points, occupied points are skipped; with every point occupied the
// attempts are blocked until their patience (a step each) passes retryTime, and then the
// object comes at the point used last: at first the spawner's own position.
TEST_F(SpawnersTest, BlockedSpawnPointsAreSkipped) {
  Spawner* spawner = MakeSpawner({0, 2, 0}, 1);
  GameObject* points = GameObject::Create("Spawn points");
  MakeZone("Point 1", {10, 2, 0}, points);
  MakeZone("Point 2", {20, 2, 0}, points);
  spawner->spawnPointsParent = &points->transform();
  spawner->randomSpawnPoint = true;
  spawner->retryTime = 1.0f;
  spawner->activate = false;
  GameObject* onFirst = Occupant("Crate 1", {10, 2, 0});
  Occupant("Crate 2", {20, 2, 0});
  Step(3);
  spawner->activate = true;

  // 0.12 s between attempts, 0.02 s of patience each: about 51 attempts, some six seconds.
  Step(150);
  EXPECT_EQ(spawner->spawned(), 0) << "every point occupied";
  ASSERT_TRUE(StepUntil([&] { return spawner->spawned() == 1; }, 90));
  EXPECT_EQ(spawner->lastSpawned()->transform().position(), (Vector3{0, 2, 0}));

  onFirst->transform().set_position({-30, 0, 0});
  Step(3);
  for (int n = 2; n <= 6; ++n) {
    ASSERT_TRUE(StepUntil([&] { return spawner->spawned() == n; }, 30));
    EXPECT_EQ(spawner->spawnPoint(), (Vector3{10, 2, 0})) << "only the free point";
  }
}

TEST_F(SpawnersTest, LimitAndSelfRemoval) {
  // The defaults: removed two seconds after the first active step, before the first spawn at
  // five seconds.
  Spawner* defaults = MakeSpawner({0, 0, 0}, 1);
  defaults->spawnInterval = 5.0f;
  defaults->mustDestroy = true;
  engine::Ref<GameObject> removed = &defaults->gameObject();
  Step(58);
  EXPECT_TRUE(removed);
  Step(6);
  EXPECT_FALSE(removed);

  Spawner* limited = MakeSpawner({0, 0, 0}, 5);
  limited->hasLimit = true;
  limited->amount = 3;
  EXPECT_FALSE(limited->SpawningEnded());
  Step(60);
  EXPECT_EQ(limited->spawned(), 3);
  EXPECT_FALSE(limited->activate);
  EXPECT_TRUE(limited->SpawningEnded());
}

TEST_F(SpawnersTest, EmptyPoolIsAConfigurationErrorAndStopsTheSpawner) {
  engine::LogCapture log;
  GameObject* object = GameObject::Create("Crate drop");
  auto* spawner = object->AddComponent<Spawner>();
  spawner->activate = true;
  spawner->mustDestroy = false;
  spawner->spawnInterval = 0.05f;
  spawner->pools = {SpawnedObjectsPool{&GameObject::Create("Empty pool")->transform(), {}, {}}};
  spawner->set_enabled(false);
  spawner->set_enabled(true);
  Step(30);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Objects list in pool is empty (Spawner on 'Crate drop')"));
  EXPECT_TRUE(spawner->stoppedByError());
  EXPECT_EQ(spawner->spawned(), 0);
}

// A zone counts each occupant of its tags once and is clear when the last has left, by its own
// exit or told by a NotifyColliders; its result object shows once the zone is clear after the
// spawner has ended.
TEST_F(SpawnersTest, ZoneDetectorCountsOccupantsAndShowsItsResult) {
  DetectCollision* zone = MakeZone("Switch", {0, 0, 0}, nullptr);
  Spawner* spawner = MakeSpawner({-10, 0, 0}, 2);
  spawner->hasLimit = true;
  spawner->amount = 1;
  spawner->activate = false;
  GameObject* result = GameObject::Create("Gate open");
  result->SetActive(false);
  zone->hasResult = true;
  zone->spawner = spawner;
  zone->resultObject = result;
  GameObject* crateA = Occupant("Crate A", {-5, 0, 0});
  GameObject* crateB = Occupant("Crate B", {-5, 3, 0});
  GameObject* other = Occupant("Ball", {-5, -3, 0}, "Untagged");
  Step(2);

  other->transform().set_position({0, 0, 0});
  Step(2);
  EXPECT_FALSE(zone->collided) << "an untagged body does not count";
  crateA->transform().set_position({0, 0.1f, 0});
  crateB->transform().set_position({0, -0.1f, 0});
  Step(2);
  EXPECT_TRUE(zone->collided);
  EXPECT_EQ(zone->occupants(), 2U);
  crateA->transform().set_position({-5, 0, 0});
  Step(2);
  EXPECT_TRUE(zone->collided) << "one occupant is left";
  EXPECT_FALSE(spawner->SpawningEnded());

  spawner->activate = true;
  ASSERT_TRUE(StepUntil([&] { return spawner->SpawningEnded(); }, 30));
  EXPECT_FALSE(result->activeSelf()) << "the zone is still occupied";
  // The last crate vanishes without leaving: its notifier tells the zone.
  auto* notifier = crateB->AddComponent<NotifyColliders>();
  notifier->Notify(crateB->GetComponent<engine::Collider>());
  EXPECT_FALSE(zone->collided);
  EXPECT_TRUE(result->activeSelf());
  EXPECT_FALSE(zone->hasResult);
}

// SpawnOnEvent: the dog on the switch shows the hidden object timeToSpawn later, once, and the
// switch goes; a template spawns at spawnPos.
TEST_F(SpawnersTest, SpawnOnEventShowsOneObjectAfterItsWait) {
  engine::Assets::RegisterTemplate(
      "TestReward", engine::Json::parse(R"({"objects": [{"id": 1, "name": "Reward"}]})"));
  GameObject* hidden = GameObject::Create("Hidden steps");
  hidden->SetActive(false);
  DetectCollision* plate = MakeZone("Plate", {5, 0, 0}, nullptr);
  auto* onEvent = plate->gameObject().AddComponent<SpawnOnEvent>();
  onEvent->collisionLayer = Layers::Mask(Layers::kPlayer);
  onEvent->existingSpawned = &hidden->transform();
  onEvent->timeToSpawn = 0.5f;
  onEvent->selfHide = true;
  DetectCollision* second = MakeZone("Plate 2", {15, 0, 0}, nullptr);
  auto* fromTemplate = second->gameObject().AddComponent<SpawnOnEvent>();
  fromTemplate->collisionLayer = Layers::Mask(Layers::kPlayer);
  fromTemplate->objectToSpawn = engine::TemplateRef{"TestReward"};
  fromTemplate->spawnPos = &GameObject::Create("Reward spot")->transform();
  fromTemplate->spawnPos->set_position({15, 3, 0});
  fromTemplate->selfDestruct = true;
  GameObject* dog = DogStandIn({-5, 0, 0});
  Step(2);

  dog->transform().set_position({5, 0, 0});
  Step(12);
  EXPECT_FALSE(hidden->activeSelf()) << "not before 0.5 s";
  Step(6);
  EXPECT_TRUE(hidden->activeSelf());
  EXPECT_FALSE(plate->gameObject().activeSelf()) << "selfHide";
  EXPECT_TRUE(onEvent->spawnedOnce());

  engine::Ref<GameObject> secondRef = &second->gameObject();
  dog->transform().set_position({15, 0, 0});
  Step(3);
  GameObject* reward = GameObject::Find("Reward");
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->transform().position(), (Vector3{15, 3, 0}));
  EXPECT_FALSE(secondRef) << "selfDestruct";
  engine::Assets::UnregisterTemplate("TestReward");
}

// The end piece of a bone chain: touched before the prize is earned it only plays
// "CollectWrongBoneFirst"; the chain gives it the prize when only the leader is left; then the
// dog's touch plays "BigBonePrizeCollected", creates the prize once with its level event
// handed to the prize's spawner, and the piece goes. A bark-like collider counts for nothing.
TEST_F(SpawnersTest, ChainLeaderGivesItsPrizeOnceAfterTheChainIsTaken) {
  engine::Assets::RegisterTemplate("TestFountain", engine::Json::parse(R"({"objects": [
    {"id": 1, "name": "Fountain", "components": [{"type": "Spawner", "id": 2,
      "fields": {"mustDestroy": false, "pools": [{"objectsParent": 3}]}}]},
    {"id": 3, "name": "Fountain pool", "parent": 1},
    {"id": 4, "name": "Fountain bone", "parent": 3, "active": false}]})"));
  auto* chain = GameObject::Create("Chain")->AddComponent<LinkedCollectiblesManager>();
  auto member = [](const std::string& name, float x, bool leader) {
    GameObject* bone = GameObject::Create(name);
    bone->set_layer(Layers::kCollectible);
    bone->transform().set_position({x, 0, 0});
    auto* trigger = bone->AddComponent<engine::SphereCollider>();
    trigger->set_radius(0.4f);
    trigger->set_isTrigger(true);
    auto* c = bone->AddComponent<CollectibleBehaviour>();
    c->isLinked = true;
    c->isLeader = leader;
    return bone;
  };
  GameObject* first = member("Member", 5, false);
  GameObject* leader = member("Leader", 10, true);
  chain->collectibles = {first, leader};
  chain->leader = leader;
  chain->spawnsPrize = false;
  auto* end = leader->AddComponent<SpawnOnTrigger>();
  end->objectToSpawn = engine::TemplateRef{"TestFountain"};
  end->oneShot = true;
  end->isBigBone = true;
  end->hasCollectedEvent = true;
  end->eventLevel = EventLevel::CollectBone;
  end->value = 2;
  end->spawnTransform = &GameObject::Create("Prize spot")->transform();
  end->spawnTransform->set_position({10, 4, 0});
  GameObject* lonely = GameObject::Create("Lonely end");
  lonely->transform().set_position({20, 0, 0});
  lonely->AddComponent<engine::SphereCollider>()->set_isTrigger(true);
  auto* early = lonely->AddComponent<SpawnOnTrigger>();
  early->objectToSpawn = engine::TemplateRef{"TestFountain"};
  early->oneShot = true;
  GameObject* bark = Occupant("Bark", {-10, 0, 0}, "Untagged");
  GameObject* dog = DogStandIn({-5, 0, 0}, {.radius = 0.3f});
  Step(2);

  bark->transform().set_position({20, 0, 0});
  Step(2);
  EXPECT_FALSE(Playing("CollectWrongBoneFirst")) << "only the dog's body counts";
  dog->transform().set_position({20, 0, 0});
  Step(2);
  EXPECT_TRUE(Playing("CollectWrongBoneFirst")) << "touched before the prize is earned";
  EXPECT_EQ(early->spawnedPrize(), nullptr);
  EXPECT_TRUE(lonely->activeSelf());

  dog->transform().set_position({5, 0, 0});
  Step(2);
  EXPECT_TRUE(end->hasPrize) << "only the leader is left";
  engine::Ref<GameObject> leaderRef = leader;
  dog->transform().set_position({10, 0, 0});
  Step(2);
  EXPECT_TRUE(Playing("BigBonePrizeCollected"));
  GameObject* fountain = GameObject::Find("Fountain");
  ASSERT_NE(fountain, nullptr);
  EXPECT_EQ(fountain->transform().position(), (Vector3{10, 4, 0}));
  auto* prizeSpawner = fountain->GetComponent<Spawner>();
  ASSERT_NE(prizeSpawner, nullptr);
  EXPECT_TRUE(prizeSpawner->hasCollectedEvent);
  EXPECT_EQ(prizeSpawner->eventLevel, EventLevel::CollectBone);
  EXPECT_EQ(prizeSpawner->value, 2);
  EXPECT_FALSE(leaderRef) << "oneShot: the leader goes";
  dog->transform().set_position({-5, 0, 0});
  Step(2);
  dog->transform().set_position({10, 0, 0});
  Step(2);
  int fountains = 0;
  for (const auto& scene : engine->scenes()) {
    for (const auto& object : scene->objects())
      fountains += object && object->name() == "Fountain" ? 1 : 0;
  }
  EXPECT_EQ(fountains, 1) << "the prize comes once";
  engine::Assets::UnregisterTemplate("TestFountain");
}

}  // namespace
}  // namespace zg::testing
