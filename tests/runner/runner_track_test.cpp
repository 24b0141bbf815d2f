// The runner's track: the ring of sections, the pool behind it, the rolls inside a section and
// the registry that joins sections to the generator. Rolls come from the runner's generator,
// seeded per test.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/global_settings.h"
#include "environment/collectibles/collectible_behaviour.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_loader.h"
#include "runner/group_reset.h"
#include "runner/letter_runner_spawner.h"
#include "runner/progress_manager.h"
#include "runner/random_content.h"
#include "runner/random_element.h"
#include "runner/runner_event_manager.h"
#include "runner/runner_level_controller.h"
#include "runner/runner_level_creator.h"
#include "runner/runner_random.h"
#include "runner/section_pool.h"
#include "runner/section_prefab_data.h"
#include "support/dog_level.h"
#include "support/temp_data_folder.h"

namespace zg::testing {
namespace {

using _02_Scripts::Collectibles::CollectibleBehaviour;
using _02_Scripts::Runner::GroupReset;
using _02_Scripts::Runner::LetterRunnerSpawner;
using _02_Scripts::Runner::PrefabDifficulty;
using _02_Scripts::Runner::ProgressManager;
using _02_Scripts::Runner::RandomContent;
using _02_Scripts::Runner::RandomElement;
using _02_Scripts::Runner::RandomElementDependency;
using _02_Scripts::Runner::RandomObjects;
using _02_Scripts::Runner::RunnerElement;
using _02_Scripts::Runner::RunnerEventManager;
using _02_Scripts::Runner::RunnerLevelController;
using _02_Scripts::Runner::RunnerLevelCreator;
using _02_Scripts::Runner::RunnerRandom;
using _02_Scripts::Runner::SectionPool;
using _02_Scripts::Runner::SectionPrefabData;
using engine::GameObject;
using engine::Vector3;

// A section 10 long: root, the data child with its entry trigger, begin at x 0, end at x 10 and
// respawn markers at x 2 and 6 (relative to the root).
engine::Json SectionTemplate(const std::string& name) {
  return engine::Json::parse(R"({"objects": [
    {"id": 1, "name": ")" + name +
                             R"(",
     "components": [{"type": "SectionPrefabContainer", "id": 2,
                     "fields": {"sectionPrefabData": 4}}]},
    {"id": 3, "name": "Data", "parent": 1,
     "components": [{"type": "SectionPrefabData", "id": 4,
                     "fields": {"begin": 5, "end": 6, "respawnzones": [7, 8]}},
                    {"type": "BoxCollider", "id": 9,
                     "fields": {"isTrigger": true, "center": {"x": 5, "y": 0, "z": 0},
                                "size": {"x": 9, "y": 4, "z": 2}}}]},
    {"id": 5, "name": "Begin", "parent": 3, "position": {"x": 0}},
    {"id": 6, "name": "End", "parent": 3, "position": {"x": 10}},
    {"id": 7, "name": "Respawn A", "parent": 3, "position": {"x": 2}},
    {"id": 8, "name": "Respawn B", "parent": 3, "position": {"x": 6}}]})");
}

RunnerElement Element(GameObject* object, int probability, bool isLetter = false) {
  RunnerElement element;
  element.element = object;
  element.probability = probability;
  element.isLetter = isLetter;
  return element;
}

RandomElementDependency Dependency(GameObject* parent, bool direct = true,
                                   std::vector<engine::Ref<GameObject>> children = {}) {
  RandomElementDependency dependency;
  dependency.parent = parent;
  dependency.isDirectDependency = direct;
  dependency.children = std::move(children);
  return dependency;
}

class RunnerTrackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunnerEventManager::Clear();
    RunnerRandom::Seed(1234);
    engine = std::make_unique<engine::Engine>();
    for (const char* name : {"TestSectionA", "TestSectionB", "TestSectionC"}) {
      engine::Assets::RegisterTemplate(name, SectionTemplate(name));
    }
  }
  void TearDown() override {
    engine.reset();
    for (const char* name : {"TestSectionA", "TestSectionB", "TestSectionC"}) {
      engine::Assets::UnregisterTemplate(name);
    }
    RunnerEventManager::Clear();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->Frame(1.0f / 30.0f);
  }

  // A generator with its pool of the three test sections, the start marker at x `startX`.
  RunnerLevelCreator* MakeTrack(float startX = -5.0f,
                                const std::vector<std::string>& templates = {
                                    "TestSectionA", "TestSectionB", "TestSectionC"}) {
    auto* root = GameObject::Create("Runner");
    pool = root->AddComponent<SectionPool>();
    for (const auto& name : templates) pool->prefabs.push_back(engine::TemplateRef{name});
    auto* start = GameObject::Create("Start");
    start->transform().set_position({startX, 0, 0});
    auto* creator = root->AddComponent<RunnerLevelCreator>();
    creator->sectionPool = pool;
    creator->initPositionRunner = &start->transform();
    creator->runnerLevelController = root->AddComponent<RunnerLevelController>();
    Step();  // the generator starts and places the first sections
    Step();  // the sections start and register
    return creator;
  }

  static float BeginX(const SectionPrefabData* s) { return s->begin->position().x; }
  static float EndX(const SectionPrefabData* s) { return s->end->position().x; }

  std::unique_ptr<engine::Engine> engine;
  TempDataFolder folder{"runner"};
  SectionPool* pool = nullptr;
};

TEST_F(RunnerTrackTest, StartFillsAllSlotsButTheLastEndToEndFromTheStartMarker) {
  RunnerLevelCreator* creator = MakeTrack(-5.0f);
  EXPECT_EQ(creator->maxSections, 5);
  for (int t = 0; t < 4; ++t) {
    ASSERT_NE(creator->slot(t), nullptr) << "slot " << t;
    EXPECT_EQ(creator->slot(t)->indexId, t);
    EXPECT_FLOAT_EQ(BeginX(creator->slot(t)), -5.0f + 10.0f * static_cast<float>(t));
    EXPECT_TRUE(creator->slot(t)->GetParent()->activeInHierarchy());
    EXPECT_EQ(creator->slot(t)->levelController.get(), creator->runnerLevelController.get());
  }
  EXPECT_EQ(creator->slot(4), nullptr);
  EXPECT_EQ(pool->availableChunks.size(), 4u);
  EXPECT_EQ(RunnerEventManager::InvokerCount(), 4u);
}

TEST_F(RunnerTrackTest, EnteringSlotZeroReplacesSlotThreeAlignedToSlotTwo) {
  RunnerLevelCreator* creator = MakeTrack();
  GameObject* oldThree = creator->slot(3)->GetParent();
  creator->CheckSectionStatus(0);
  SectionPrefabData* three = creator->slot(3);
  ASSERT_NE(three, nullptr);
  EXPECT_NE(three->GetParent(), oldThree) << "the old occupant is still on when the pool picks";
  EXPECT_FALSE(oldThree->activeInHierarchy());
  EXPECT_FLOAT_EQ(BeginX(three), EndX(creator->slot(2)));
  EXPECT_EQ(creator->playerCurrentIndex, 0);

  // Running back into the same section replaces slot 3 again.
  GameObject* secondThree = three->GetParent();
  creator->CheckSectionStatus(0);
  EXPECT_NE(creator->slot(3)->GetParent(), secondThree);
  EXPECT_FALSE(secondThree->activeInHierarchy());
}

TEST_F(RunnerTrackTest, PoolGrowsToOneMoreThanTheRingAndThenCycles) {
  RunnerLevelCreator* creator = MakeTrack();
  const auto ringSize = static_cast<std::size_t>(creator->maxSections);
  std::vector<GameObject*> placed;  // the root placed by each entry
  for (int entry = 0; entry < 40; ++entry) {
    const int i = entry % creator->maxSections;
    creator->CheckSectionStatus(i);
    placed.push_back(
        creator->slot((i + creator->depthForward) % creator->maxSections)->GetParent());
    Step();
    if (entry < 5) continue;
    EXPECT_EQ(pool->availableChunks.size(), ringSize + 1) << "entry " << entry;
    const auto free = std::count_if(pool->availableChunks.begin(), pool->availableChunks.end(),
                                    [](const auto& s) { return !s->activeInHierarchy(); });
    EXPECT_EQ(free, 1) << "entry " << entry;
  }
  // Once full, every placement reuses the section switched off by the one before: the roots
  // follow one another in a fixed cycle of maxSections + 1.
  for (std::size_t k = 12; k < placed.size(); ++k) {
    EXPECT_EQ(placed[k], placed[k - (ringSize + 1)]) << "placement " << k;
  }
  // The newest section begins where its left neighbour ends.
  const int newest = (creator->playerCurrentIndex + creator->depthForward) % creator->maxSections;
  const int beforeNewest = (newest + creator->maxSections - 1) % creator->maxSections;
  EXPECT_FLOAT_EQ(BeginX(creator->slot(newest)), EndX(creator->slot(beforeNewest)));
}

TEST_F(RunnerTrackTest, ResetRebuildsFromTheStartMarkerWithTheLastSlotEmpty) {
  RunnerLevelCreator* creator = MakeTrack(3.0f);
  for (int i = 0; i < 7; ++i) creator->CheckSectionStatus(i % 5);
  creator->Reset();
  EXPECT_FLOAT_EQ(BeginX(creator->slot(0)), 3.0f);
  EXPECT_EQ(creator->slot(4), nullptr);
  const auto on = std::count_if(pool->availableChunks.begin(), pool->availableChunks.end(),
                                [](const auto& s) { return s->activeInHierarchy(); });
  EXPECT_EQ(on, 4);
  EXPECT_EQ(creator->playerCurrentIndex, 1) << "the current slot survives the reset";
}

TEST_F(RunnerTrackTest, TheDogRunningIntoASectionMovesTheTrackOn) {
  RunnerLevelCreator* creator = MakeTrack(0.0f);
  GameObject* dog = DogStandIn({-3, 0, 0}, {.radius = 0.5f, .kinematic = true});
  Step(2);
  GameObject* oldFour = creator->slot(4) ? creator->slot(4)->GetParent() : nullptr;
  EXPECT_EQ(oldFour, nullptr);
  dog->transform().set_position({15, 0, 0});  // inside slot 1 (10 to 20)
  Step(3);
  EXPECT_EQ(creator->playerCurrentIndex, 1);
  ASSERT_NE(creator->slot(4), nullptr);
  EXPECT_FLOAT_EQ(BeginX(creator->slot(4)), 40.0f);

  // The respawn point is the nearest marker at or behind the dog in the current section.
  ASSERT_NE(creator->GetRespawnPosition(), nullptr);
  EXPECT_FLOAT_EQ(creator->GetRespawnPosition()->position().x, 12.0f);
  dog->transform().set_position({16, 0, 0});
  EXPECT_FLOAT_EQ(creator->GetRespawnPosition()->position().x, 16.0f);
  dog->transform().set_position({11.5f, 0, 0});
  EXPECT_EQ(creator->GetRespawnPosition(), nullptr) << "behind every marker of the section";
}

TEST_F(RunnerTrackTest, RespawnMarkerIsTheNearestAtOrBehindTheDogEarlierOnATie) {
  auto* section = GameObject::Create("Data")->AddComponent<SectionPrefabData>();
  std::vector<GameObject*> markers;
  for (float x : {2.0f, 5.0f, 5.0f, 8.0f}) {
    markers.push_back(GameObject::Create("Marker"));
    markers.back()->transform().set_position({x, 0, 0});
    section->respawnzones.emplace_back(&markers.back()->transform());
  }
  section->respawnzones.emplace_back(nullptr);  // a missing marker is skipped
  struct Case {
    float playerX;
    int expected;  // index into markers, -1 for none
  };
  for (const Case& c :
       {Case{6.0f, 1}, Case{5.0f, 1}, Case{9.0f, 3}, Case{2.0f, 0}, Case{1.9f, -1}}) {
    engine::Transform* got = section->GetLastRespawnPoint(c.playerX);
    engine::Transform* want = c.expected < 0 ? nullptr : &markers[c.expected]->transform();
    EXPECT_EQ(got, want) << "player at " << c.playerX;
  }
}

TEST_F(RunnerTrackTest, SectionsOfAnUnloadedTrackAreNeverCalledAgain) {
  RunnerLevelCreator* first = MakeTrack();
  std::vector<engine::Ref<SectionPrefabData>> oldSections;
  oldSections.reserve(4);
  for (int t = 0; t < 4; ++t) oldSections.emplace_back(first->slot(t));
  engine::DestroyImmediate(&first->gameObject());
  for (auto& section : oldSections) engine::DestroyImmediate(section->GetParent());
  EXPECT_EQ(RunnerEventManager::InvokerCount(), 0u);

  RunnerLevelCreator* second = MakeTrack();
  EXPECT_EQ(RunnerEventManager::InvokerCount(), 4u);
  for (int t = 0; t < 4; ++t) {
    EXPECT_EQ(second->slot(t)->playerEnterSectionEvent().listenerCount(), 1u) << "slot " << t;
  }
  second->slot(1)->playerEnterSectionEvent().Invoke(1);
  EXPECT_EQ(second->playerCurrentIndex, 1);
}

TEST_F(RunnerTrackTest, AHandlerOfADestroyedGeneratorIsNotCalled) {
  RunnerLevelCreator* creator = MakeTrack();
  engine::Ref<SectionPrefabData> section = creator->slot(0);
  engine::DestroyImmediate(&creator->gameObject());
  section->playerEnterSectionEvent().Invoke(0);  // must not reach the freed generator
  EXPECT_EQ(section->playerEnterSectionEvent().listenerCount(), 0u);
}

TEST_F(RunnerTrackTest, APoolWithoutTemplatesIsAClearErrorNotACrash) {
  engine::LogCapture log;
  RunnerLevelCreator* creator = MakeTrack(0.0f, {});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no section templates"));
  EXPECT_TRUE(creator->trackFailed());
  EXPECT_EQ(creator->slot(0), nullptr);
  creator->CheckSectionStatus(0);  // still no crash
  EXPECT_EQ(creator->GetRespawnPosition(), nullptr);
}

// Optional elements, collectibles and letter spawners, renewed at each placement.
class SectionElementsTest : public RunnerTrackTest {};

TEST_F(SectionElementsTest, ProbabilityHundredAlwaysShowsZeroOnlyOnADrawOfZero) {
  auto* section = GameObject::Create("Data")->AddComponent<SectionPrefabData>();
  GameObject* always = GameObject::Create("Always");
  GameObject* never = GameObject::Create("Rare");
  section->runnerElements.push_back(Element(always, 100));
  section->runnerElements.push_back(Element(never, 0));
  section->runnerElements.push_back(Element(nullptr, 50));  // skipped, no roll
  int alwaysShown = 0;
  int rareShown = 0;
  constexpr int kPlacements = 10100;
  for (int i = 0; i < kPlacements; ++i) {
    section->ResetElements();
    alwaysShown += always->activeSelf() ? 1 : 0;
    rareShown += never->activeSelf() ? 1 : 0;
  }
  EXPECT_EQ(alwaysShown, kPlacements);
  // About one in 101 (a draw of 0): 100 expected.
  EXPECT_GT(rareShown, 60);
  EXPECT_LT(rareShown, 140);
}

TEST_F(SectionElementsTest, PlacementBringsBackCollectiblesAndRefreshesLetters) {
  auto* controllerObject = GameObject::Create("Controller");
  auto* controller = controllerObject->AddComponent<RunnerLevelController>();
  auto* section = GameObject::Create("Data")->AddComponent<SectionPrefabData>();
  auto* bone = GameObject::Create("Bone")->AddComponent<CollectibleBehaviour>();
  bone->gameObject().SetActive(false);
  section->collectables = {bone, nullptr};
  auto* spawnerObject = GameObject::Create("Letters");
  auto* spawner = spawnerObject->AddComponent<LetterRunnerSpawner>();
  std::vector<GameObject*> letters;
  for (const char* name : {"G", "I", "X", "O"}) letters.push_back(GameObject::Create(name));
  spawner->letterG = letters[0];
  spawner->letterI = letters[1];
  spawner->letterX = letters[2];
  spawner->letterO = letters[3];
  RunnerElement letterElement = Element(spawnerObject, 100, true);
  letterElement.spawner = spawner;
  section->runnerElements.push_back(letterElement);
  section->levelController = controller;

  section->ResetElements();
  EXPECT_TRUE(bone->gameObject().activeSelf());
  EXPECT_EQ(spawner->controller(), controller);
  EXPECT_EQ(controller->letterListenerCount(), 1u);
  section->ResetElements();
  EXPECT_EQ(controller->letterListenerCount(), 1u) << "a spawner registers once";

  // The next letter offered follows the letters taken, in the order G I X O.
  auto shown = [&letters] {
    std::string s;
    for (auto* l : letters) s += l->activeSelf() ? l->name() : "";
    return s;
  };
  EXPECT_EQ(shown(), "G");
  controller->_hasLetterG = true;
  controller->TriggerNotifyLetter();
  EXPECT_EQ(shown(), "I");
  controller->_hasLetterI = true;
  controller->TriggerNotifyLetter();
  EXPECT_EQ(shown(), "X");
  controller->_hasLetterX = true;
  controller->TriggerNotifyLetter();
  EXPECT_EQ(shown(), "O");
  controller->_hasLetterO = true;
  controller->TriggerNotifyLetter();
  EXPECT_EQ(shown(), "");
  EXPECT_FALSE(spawnerObject->activeSelf()) << "after the fourth letter the spawner goes";

  engine::DestroyImmediate(spawnerObject);
  EXPECT_EQ(controller->letterListenerCount(), 0u);
}

TEST_F(SectionElementsTest, GroupResetBringsBackCollectedMembers) {
  auto* group = GameObject::Create("Bones");
  group->AddComponent<GroupReset>();
  std::vector<GameObject*> bones;
  for (int i = 0; i < 3; ++i) {
    bones.push_back(GameObject::Create("Bone"));
    bones.back()->transform().SetParent(&group->transform(), false);
    bones.back()->AddComponent<CollectibleBehaviour>();
  }
  bones[0]->SetActive(false);
  bones[2]->SetActive(false);
  group->SetActive(false);
  group->SetActive(true);
  for (auto* bone : bones) EXPECT_TRUE(bone->activeSelf());
}

// The rolls inside a section: candidate sets and groups by difficulty.
class SectionRollsTest : public RunnerTrackTest {
 protected:
  // A random element with one group per difficulty, each switching one object.
  RandomElement* MakeElement(float skill, const std::vector<int>& difficulties) {
    GameObject::Create("Progress")->AddComponent<ProgressManager>()->currentUserSkill = skill;
    auto* element = GameObject::Create("Random")->AddComponent<RandomElement>();
    for (int d : difficulties) {
      PrefabDifficulty group;
      group.difficulty = d;
      groupObjects.push_back(GameObject::Create("Group " + std::to_string(d)));
      group.chunk.push_back(Dependency(groupObjects.back()));
      element->selectables.push_back(group);
    }
    Step();  // Start: the hardest difficulty, then the first configuration
    return element;
  }
  std::vector<GameObject*> groupObjects;
};

TEST_F(SectionRollsTest, ThresholdsFallFromMaxToMinProbabilityOverTheHarderGroups) {
  RandomElement* element = MakeElement(0.0f, {0, 1, 2, 3});
  EXPECT_EQ(element->range, 20);
  EXPECT_EQ(element->maxObjectDifficulty, 3);
  EXPECT_FLOAT_EQ(element->step, 20.0f / 3.0f);
  EXPECT_NEAR(element->selectables[1].dynamicRequired, 23.333f, 0.001f);
  EXPECT_NEAR(element->selectables[2].dynamicRequired, 16.667f, 0.001f);
  EXPECT_NEAR(element->selectables[3].dynamicRequired, 10.0f, 0.001f);

  // Over many configurations each group is shown for its share of the 99 rolls.
  std::vector<int> shown(4, 0);
  constexpr int kRolls = 9900;
  for (int i = 0; i < kRolls; ++i) {
    element->ConfigPrefab();
    for (std::size_t g = 0; g < 4; ++g) {
      const float roll = element->selectables[g].percentage;
      ASSERT_GE(roll, 1.0f);
      ASSERT_LE(roll, 99.0f);
      const bool expected = g == 0 ? roll <= 95.0f : roll < element->selectables[g].dynamicRequired;
      ASSERT_EQ(groupObjects[g]->activeSelf(), expected) << "group " << g << " roll " << roll;
      shown[g] += groupObjects[g]->activeSelf() ? 1 : 0;
    }
  }
  // Expected: 95, 23, 16 and 9 in 99.
  const int expected[] = {9500, 2300, 1600, 900};
  for (std::size_t g = 0; g < 4; ++g) {
    EXPECT_NEAR(shown[g], expected[g], expected[g] / 8.0) << "group " << g;
  }
}

TEST_F(SectionRollsTest, ASkillAtTheHardestGroupShowsEveryGroupNinetyFiveTimesIn99) {
  RandomElement* element = MakeElement(3.0f, {1, 3});
  for (int i = 0; i < 200; ++i) {
    element->ConfigPrefab();
    for (std::size_t g = 0; g < 2; ++g) {
      EXPECT_EQ(groupObjects[g]->activeSelf(), element->selectables[g].percentage <= 95.0f);
    }
  }
}

TEST_F(SectionRollsTest, DependenciesFollowOrOpposeTheirParent) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* follower = GameObject::Create("Follower");
  GameObject* opposite = GameObject::Create("Opposite");
  const RandomElementDependency direct = Dependency(parent, true, {follower});
  const RandomElementDependency inverse = Dependency(parent, false, {opposite, nullptr});
  for (bool on : {true, false}) {
    EXPECT_TRUE(direct.ShowElement(on));
    EXPECT_TRUE(inverse.ShowElement(on));
    EXPECT_EQ(parent->activeSelf(), on);
    EXPECT_EQ(follower->activeSelf(), on);
    EXPECT_EQ(opposite->activeSelf(), !on);
  }
}

TEST_F(SectionRollsTest, AHarderGroupWithAMissingObjectLogsAndSkipsTheRestOfTheGroup) {
  engine::LogCapture log;
  RandomElement* element = MakeElement(0.0f, {2});
  GameObject* after = GameObject::Create("After");
  after->SetActive(false);
  PrefabDifficulty& group = element->selectables[0];
  group.chunk.insert(group.chunk.begin(), Dependency(nullptr));
  group.chunk.push_back(Dependency(after, false));  // would be shown on a miss
  for (int i = 0; i < 20; ++i) element->ConfigPrefab();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error en random 2: Random"));
  EXPECT_FALSE(after->activeSelf());
}

TEST_F(SectionRollsTest, EachKindShowsExactlyOneCandidateSet) {
  auto* content = GameObject::Create("Content")->AddComponent<RandomContent>();
  std::vector<GameObject*> decor;
  for (int s = 0; s < 3; ++s) {
    RandomObjects set;
    for (int k = 0; k < 2; ++k) {
      decor.push_back(GameObject::Create("Decor " + std::to_string(s)));
      set.elements.emplace_back(decor.back());
    }
    content->decorElements.push_back(set);
  }
  GameObject* onlyPlatform = GameObject::Create("Platform");
  onlyPlatform->SetActive(false);
  content->platformElements.push_back(RandomObjects{{onlyPlatform}});
  content->obstacleElements.push_back(RandomObjects{});  // an empty set is fine
  std::set<std::string> picked;
  for (int i = 0; i < 30; ++i) {
    content->ConfigElements();
    std::set<std::string> on;
    int count = 0;
    for (auto* d : decor) {
      if (d->activeSelf()) {
        on.insert(d->name());
        ++count;
      }
    }
    ASSERT_EQ(on.size(), 1u);
    ASSERT_EQ(count, 2) << "a set is shown whole";
    picked.insert(*on.begin());
    EXPECT_TRUE(onlyPlatform->activeSelf()) << "a list of one set always shows it";
  }
  EXPECT_EQ(picked.size(), 3u);
}

TEST_F(SectionRollsTest, InitTakesTheSkillFromThePreferenceOrTheRemoteDefault) {
  auto* progress = GameObject::Create("Progress")->AddComponent<ProgressManager>();
  progress->currentUserSkill = 7.0f;
  const int remote = _02_Scripts::GameManager::GlobalSettings::RUNNER_INIT_LEVEL;
  _02_Scripts::GameManager::GlobalSettings::RUNNER_INIT_LEVEL = 2;
  progress->Init();
  EXPECT_FLOAT_EQ(progress->currentUserSkill, 2.0f);
  EXPECT_EQ(progress->currentSlotPerformances.size(), 3u);
  engine::PlayerPrefs::SetInt("LastUserSkill", 1);
  progress->Init();
  EXPECT_FLOAT_EQ(progress->currentUserSkill, 1.0f);
  _02_Scripts::GameManager::GlobalSettings::RUNNER_INIT_LEVEL = remote;
}

}  // namespace
}  // namespace zg::testing
