// The dog's skills on the real dog template: starting and stopping on the virtual buttons, the
// effective phases switched by the dog's clips, the bark's effects and stamina event, the
// enabling zones and the teaching zones, and the movement held while a skill starts.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "environment/movable/movable_to_point.h"
#include "platform/base/prefs.h"
#include "platform/core/component_registry.h"
#include "platform/rendering/particles.h"
#include "player/activate_action.h"
#include "player/change_dog_skill_status.h"
#include "player/dig_start_event.h"
#include "player/hits_skills_fixture.h"
#include "player/sniff_start_event.h"

namespace zg::testing {
namespace {

using _02_Scripts::Environment::MovableObjects::MovableToPoint;
using _02_Scripts::General::DetectionType;
using _02_Scripts::General::PlayerActionType;
using _02_Scripts::Player::ActivateAction;
using _02_Scripts::Player::ChangeDogSkillStatus;
using _02_Scripts::Player::DigStartEvent;
using _02_Scripts::Player::SniffStartEvent;

// Stands in for the tutorial controller: records what the teaching zones ask of it.
class FakeTutorial : public engine::Component, public _02_Scripts::Player::ISkillLessons {
 public:
  std::vector<std::string> calls;
  void ShowSkillButton(_02_Scripts::Player::LessonSkill skill) override {
    calls.emplace_back(skill == _02_Scripts::Player::LessonSkill::Dig ? "ShowDig" : "ShowSniff");
  }
  void ShowLessonDialog(const std::string& key) override {
    calls.push_back("ShowTutorialDialog:" + key);
  }
  void HideLessonDialog() override { calls.emplace_back("HideTutorialDialog"); }
  template <class F>
  static void Reflect(F& /*f*/) {}
};
ZG_REGISTER_COMPONENT_AS(FakeTutorial, "TestTutorialController");

class SkillsTest : public DogLevelTest {
 protected:
  // Presses a button for one frame's worth of input and keeps it held.
  void Press(const char* button) {
    Hold(button, true);
    Step();
  }
  void Release(const char* button) {
    Hold(button, false);
    Step();
  }
  // Moves the dog (a teleport of its body) and lets the physics see it.
  void PlaceDog(float x) {
    dogObject->transform().set_position({x, 0.05f, 0});
    Step(2);
  }
  engine::GameObject* Zone(const char* templateName, float x) {
    engine::GameObject* zone = engine::Instantiate(engine::TemplateRef{templateName}, {x, 0, 0},
                                                   engine::IdentityRotation());
    EXPECT_NE(zone, nullptr) << templateName;
    Step();
    return zone;
  }
  engine::GameObject* TriggerBox(const char* name, float x) {
    engine::GameObject* box = engine::GameObject::Create(name);
    box->set_layer(13);
    box->transform().set_position({x, 0.75f, 0});
    auto* collider = box->AddComponent<engine::BoxCollider>();
    collider->set_isTrigger(true);
    collider->set_size({2, 1.5f, 2});
    return box;
  }
};

TEST_F(SkillsTest, ASkillStartsOnlyOnGroundAndWhenEnabled) {
  struct Case {
    const char* name;
    const char* button;
    bool enabled;
    bool inAir;
    bool starts;
  };
  const Case cases[] = {
      {"bark on ground", "Bark", true, false, true},
      {"bark disabled", "Bark", false, false, false},
      {"bark in the air", "Bark", true, true, false},
      {"dig on ground", "Dig", true, false, true},
      {"dig disabled (the default)", "Dig", false, false, false},
      {"sniff on ground", "Sniff", true, false, true},
      {"sniff in the air", "Sniff", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    SpawnDog();
    const std::string b = c.button;
    if (b == "Bark") skills->isBarkEnabled = c.enabled;
    if (b == "Dig") skills->isDigEnabled = c.enabled;
    if (b == "Sniff") skills->isSniffEnabled = c.enabled;
    if (c.inAir) {
      dogObject->transform().set_position({0, 2.5f, 0});
      Step(2);
      ASSERT_FALSE(dog->grounded);
    }
    Press(c.button);
    const bool starting = b == "Bark"  ? skills->startingBark
                          : b == "Dig" ? skills->startingDig
                                       : skills->startingSniff;
    EXPECT_EQ(starting, c.starts);
    EXPECT_EQ(skills->IsStartingAnySkill(), c.starts);
    Release(c.button);
    Step(30);  // a press this short plays the skill's clip through before it stops
    EXPECT_FALSE(skills->IsStartingAnySkill());
  }
}

TEST_F(SkillsTest, AQuickTapPlaysItsSkillOnceAndItsHintComesWithTheEffect) {
  struct Case {
    const char* button;
    bool DogSkills::*enabled;
    bool DogSkills::*starting;
    bool DogSkills::*effective;
    const char* parameter;
    const char* hint;
  };
  const Case cases[] = {
      {"Bark", &DogSkills::isBarkEnabled, &DogSkills::startingBark, &DogSkills::barking, "bark",
       "HideBarkAction"},
      {"Dig", &DogSkills::isDigEnabled, &DogSkills::startingDig, &DogSkills::digging, "dig",
       "HideDigAction"},
      {"Sniff", &DogSkills::isSniffEnabled, &DogSkills::startingSniff, &DogSkills::sniffing,
       "sniffing", "HideSniffAction"},
  };
  for (const Case& c : cases) {
    for (const int frames : {1, 2, 4}) {
      SCOPED_TRACE(std::string(c.button) + ", " + std::to_string(frames) + " frames");
      TearDown();
      SetUp();
      SpawnDog();
      skills->*c.enabled = true;
      std::vector<std::string> hints;
      skills->SetFeedbackEvent([&hints](const std::string& hint) { hints.push_back(hint); });
      const float t0 = engine::Time::time();
      Hold(c.button, true);
      Step(frames);
      Hold(c.button, false);
      if (frames <= 2) {  // shorter than the way to any skill's effect
        EXPECT_TRUE(hints.empty()) << "the hint waits for the skill to take effect";
      }
      // The stroke plays through: the effect comes once, then the skill stops by itself.
      int framesEffective = 0;
      while (engine::Time::time() < t0 + 1.2f) {
        Step();
        if (skills->*c.effective) ++framesEffective;
      }
      EXPECT_GE(framesEffective, 3) << "the effective phase lasts several physics steps";
      EXPECT_EQ(hints, std::vector<std::string>{c.hint});
      EXPECT_EQ(Count(EventLevel::StaminaDownBark), std::string(c.button) == "Bark" ? 1 : 0);
      EXPECT_FALSE(skills->*c.starting);
      EXPECT_FALSE(skills->*c.effective);
      EXPECT_FALSE(animator->GetBool(c.parameter));
      EXPECT_FALSE(Child("Bark Area")->activeSelf());
      EXPECT_FALSE(Child("Dig Dust")->activeSelf());
    }
  }
}

TEST_F(SkillsTest, ATapOnADigSpotRaisesItsTreasure) {
  SpawnDog();
  engine::GameObject* spot = Zone("Brazil_DigTreasure", 0);
  Step(2);
  ASSERT_TRUE(skills->isDigEnabled) << "the spot offers the dig";
  auto* treasure = spot->GetComponentInChildren<MovableToPoint>();
  ASSERT_NE(treasure, nullptr);
  const float buried = treasure->transform().position().y;
  Hold("Dig", true);
  Step(2);
  Hold("Dig", false);
  Step(30);
  EXPECT_GT(treasure->transform().position().y, buried + 0.5f) << "the treasure comes up";
  EXPECT_FALSE(skills->startingDig);
}

TEST_F(SkillsTest, EachBarkOfTheClipFiresItsEffectsAndCostsStamina) {
  SpawnDog();
  engine::GameObject* area = Child("Bark Area");
  auto* rings = Child("Bark Rings")->GetComponent<engine::ParticleSystem>();
  ASSERT_FALSE(area->activeSelf());

  for (int bark = 1; bark <= 2; ++bark) {
    SCOPED_TRACE("bark " + std::to_string(bark));
    const float t0 = engine::Time::time();
    Press("Bark");
    EXPECT_TRUE(skills->startingBark);
    EXPECT_TRUE(animator->GetBool("bark"));
    RunUntil(t0, 0.25f);  // the clip's bark moment is at 0.1 s
    EXPECT_TRUE(skills->barking);
    EXPECT_TRUE(area->activeSelf()) << "barkable objects can hear it";
    EXPECT_TRUE(rings->isPlaying());
    EXPECT_TRUE(rig->isShaking());
    EXPECT_EQ(Count(EventLevel::StaminaDownBark), bark);
    // Let go in the middle of the bark, the bark plays out to its clip's end (0.6 s).
    Release("Bark");
    EXPECT_TRUE(skills->startingBark);
    EXPECT_TRUE(area->activeSelf());
    RunUntil(t0, 0.7f);
    EXPECT_FALSE(skills->startingBark);
    EXPECT_FALSE(animator->GetBool("bark"));
    EXPECT_FALSE(area->activeSelf());
    EXPECT_FALSE(rings->isEmitting());
    Step(5);
  }
  EXPECT_EQ(Count(EventLevel::StaminaDownBark), 2);
}

TEST_F(SkillsTest, DigAndSniffReachTheirEffectivePhaseWhileHeld) {
  struct Case {
    const char* button;
    bool DogSkills::*enabled;
    bool DogSkills::*starting;
    bool DogSkills::*effective;
    const char* parameter;
  };
  const Case cases[] = {
      {"Dig", &DogSkills::isDigEnabled, &DogSkills::startingDig, &DogSkills::digging, "dig"},
      {"Sniff", &DogSkills::isSniffEnabled, &DogSkills::startingSniff, &DogSkills::sniffing,
       "sniffing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    TearDown();
    SetUp();
    SpawnDog();
    skills->*c.enabled = true;
    const float t0 = engine::Time::time();
    Press(c.button);
    EXPECT_TRUE(skills->*c.starting);
    EXPECT_TRUE(animator->GetBool(c.parameter));
    RunUntil(t0, 0.45f);  // past the clip's Dig.True (0.25 s) and Sniff.True (0.3 s)
    EXPECT_TRUE(skills->*c.effective);
    if (std::string(c.button) == "Dig") {
      EXPECT_TRUE(Child("Dig Dust")->activeSelf());
    }
    RunUntil(t0, 0.9f);  // held past the clips' ends (0.5 s and 0.8 s): the release stops it
    EXPECT_TRUE(skills->*c.effective);
    Release(c.button);
    EXPECT_FALSE(skills->*c.starting);
    EXPECT_FALSE(skills->*c.effective);
    EXPECT_FALSE(animator->GetBool(c.parameter));
    EXPECT_FALSE(Child("Dig Dust")->activeSelf());
  }
}

TEST_F(SkillsTest, AKnockOutEndsTheDig) {
  SpawnDog();
  skills->isDigEnabled = true;
  const float t0 = engine::Time::time();
  Press("Dig");
  RunUntil(t0, 0.4f);
  ASSERT_TRUE(skills->digging);
  knockable->KO();
  EXPECT_FALSE(skills->digging);
  EXPECT_FALSE(skills->startingDig);
  EXPECT_FALSE(Child("Dig Dust")->activeSelf());
  EXPECT_FALSE(animator->GetBool("dig"));
}

TEST_F(SkillsTest, SetSkillStatusRejectsMalformedTextsAndChangesNothing) {
  SpawnDog();
  const std::string format = "Invalid SkillValue. Correct format is: skillName.valueName";
  const std::string name = "Invalid SkillName. Correct values: Dig, Sniff, Bark";
  const std::string value = "Invalid ValueName. Correct values: True, False";
  const std::pair<const char*, std::string> cases[] = {
      {"", format},        {"Dig", format},    {".True", format},   {"Dig.", format},
      {"Jump.True", name}, {"dig.True", name}, {"Bark.Yes", value}, {"Bark.true", value},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    try {
      skills->SetSkillStatus(text);
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(e.what(), message);
    }
    EXPECT_FALSE(skills->barking);
    EXPECT_FALSE(Child("Bark Area")->activeSelf());
  }
  // From a clip the error is logged, naming the text and the object, and the clip goes on.
  engine::LogCapture log;
  ASSERT_TRUE(engine::ComponentRegistry::Call(*skills, "SetSkillStatus", engine::Json("Jump")));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, format));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Jump\" on 'Dog'"));
}

TEST_F(SkillsTest, DigAndSniffStatusNeedTheirButtonTheBarkDoesNot) {
  struct Case {
    const char* text;
    const char* held;  // a button held while the status arrives, or null
    bool DogSkills::*flag;
    bool expected;
  };
  const Case cases[] = {
      {"Dig.True", nullptr, &DogSkills::digging, false},
      {"Dig.True", "Dig", &DogSkills::digging, true},
      {"Sniff.True", nullptr, &DogSkills::sniffing, false},
      {"Sniff.True", "Sniff", &DogSkills::sniffing, true},
      {"Bark.True", nullptr, &DogSkills::barking, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.held ? " with the button held" : ""));
    TearDown();
    SetUp();
    SpawnDog();
    if (c.held != nullptr) Press(c.held);  // the skill is disabled: only the button is held
    skills->SetSkillStatus(c.text);
    EXPECT_EQ(skills->*c.flag, c.expected);
  }
  // The bark's phase switches its collider both ways.
  skills->SetSkillStatus("Bark.True");
  EXPECT_TRUE(Child("Bark Area")->activeSelf());
  skills->SetSkillStatus("Bark.False");
  EXPECT_FALSE(skills->barking);
  EXPECT_FALSE(Child("Bark Area")->activeSelf());
}

TEST_F(SkillsTest, SkillZoneTemplatesOfferTheirSkillWhileTheDogIsInside) {
  struct Case {
    const char* zone;
    bool DogSkills::*enabled;
    const char* control;
  };
  const Case cases[] = {{"DigZone", &DogSkills::isDigEnabled, "digControl"},
                        {"SniffZone", &DogSkills::isSniffEnabled, "sniffControl"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    TearDown();
    SetUp();
    SpawnDog();
    std::vector<std::pair<std::string, bool>> controls;
    skills->SetChangeControlAction(
        [&controls](const std::string& key, bool shown) { controls.emplace_back(key, shown); });
    engine::GameObject* zone = Zone(c.zone, 6);
    ASSERT_FALSE(skills->*c.enabled);

    PlaceDog(6);
    EXPECT_TRUE(skills->*c.enabled) << "entering enables";
    PlaceDog(0);
    EXPECT_FALSE(skills->*c.enabled) << "leaving disables";
    const std::vector<std::pair<std::string, bool>> expected = {{c.control, true},
                                                                {c.control, false}};
    EXPECT_EQ(controls, expected);

    // A used spot no longer offers the skill, but leaving still takes it away.
    zone->GetComponent<ActivateAction>()->Deactivate();
    PlaceDog(6);
    EXPECT_FALSE(skills->*c.enabled);
    skills->*c.enabled = true;
    PlaceDog(0);
    EXPECT_FALSE(skills->*c.enabled);
  }
}

TEST_F(SkillsTest, BarkingInsideASkillZoneKeepsItsSkillOffered) {
  SpawnDog();
  Zone("DigZone", 0);
  Step(2);
  ASSERT_TRUE(skills->isDigEnabled);
  const float t0 = engine::Time::time();
  Press("Bark");
  RunUntil(t0, 0.5f);  // the bark's collider comes on at 0.1 s and goes off at 0.4 s
  Release("Bark");
  Step(2);
  EXPECT_TRUE(skills->isDigEnabled) << "the bark is not the dog leaving the zone";
}

TEST_F(SkillsTest, ChangeDogSkillStatusSwitchesOnContactAndStaysSwitched) {
  SpawnDog();
  auto* off = TriggerBox("No Barking", 5)->AddComponent<ChangeDogSkillStatus>();
  off->actionType = PlayerActionType::Bark;  // defaults: on entering, bark ← false
  auto* on = TriggerBox("Barking Again", 10)->AddComponent<ChangeDogSkillStatus>();
  on->actionType = PlayerActionType::Bark;
  on->positiveValue = true;
  on->negativeDetection = DetectionType::OnExit;  // leaving would disable it again
  Step();

  PlaceDog(5);
  EXPECT_FALSE(skills->isBarkEnabled);
  PlaceDog(0);
  EXPECT_FALSE(skills->isBarkEnabled) << "leaving changes nothing with the defaults";
  PlaceDog(10);
  EXPECT_TRUE(skills->isBarkEnabled);
  PlaceDog(0);
  EXPECT_FALSE(skills->isBarkEnabled);

  // An action outside the three skills is a configuration error: logged, nothing changes.
  off->actionType = static_cast<PlayerActionType>(7);
  skills->isBarkEnabled = true;
  engine::LogCapture log;
  PlaceDog(5);
  EXPECT_TRUE(skills->isBarkEnabled);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'No Barking': field 'actionType' is 7"));
}

TEST_F(SkillsTest, EnablingSendsHintsOnlyWithTheFeedbackFlag) {
  SpawnDog();
  std::vector<std::string> hints;
  skills->SetFeedbackEvent([&hints](const std::string& hint) { hints.push_back(hint); });
  skills->SetIsSniffingEnabled(true);
  EXPECT_TRUE(hints.empty());
  skills->isSniffFeedbackEnabled = true;
  skills->isDigFeedbackEnabled = true;
  skills->SetIsSniffingEnabled(false);
  skills->SetIsDigEnabled(true);
  skills->SetIsBarkingEnabled(false);  // bark hints stay off
  EXPECT_EQ(hints, (std::vector<std::string>{"HideSniffAction", "DigAction"}));
}

TEST_F(SkillsTest, TeachingZonesTeachOnceAndRememberIt) {
  struct Case {
    const char* name;
    bool sniff;
    bool taughtBefore;
  };
  const Case cases[] = {{"dig, first time", false, false},
                        {"dig, taught before", false, true},
                        {"sniff, first time", true, false},
                        {"sniff, taught before", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const char* key = c.sniff ? "sniffTaught" : "digTaught";
    if (c.taughtBefore) engine::PlayerPrefs::SetInt(key, 1);
    SpawnDog();
    auto* tutorial = engine::GameObject::Create("Tutorial")->AddComponent<FakeTutorial>();
    engine::GameObject* zoneObject = TriggerBox("Lesson", 6);
    if (c.sniff) {
      auto* zone = zoneObject->AddComponent<SniffStartEvent>();
      zone->_tutorialController = tutorial;
      zone->languageKey = "tut_sniff";
      zone->storageKey = key;
      zone->positiveType = DetectionType::OnEnter;
    } else {
      auto* zone = zoneObject->AddComponent<DigStartEvent>();
      zone->_tutorialController = tutorial;
      zone->languageKey = "tut_dig";
      zone->storageKey = key;
      zone->positiveType = DetectionType::OnEnter;
    }
    Step();
    const std::string show = c.sniff ? "ShowSniff" : "ShowDig";
    EXPECT_EQ(tutorial->calls,
              c.taughtBefore ? std::vector<std::string>{show} : std::vector<std::string>{})
        << "a lesson taught before shows its button at once";

    tutorial->calls.clear();
    PlaceDog(6);
    if (c.taughtBefore) {
      EXPECT_TRUE(tutorial->calls.empty()) << "the dialog never opens again";
      continue;
    }
    const std::string dialog =
        std::string("ShowTutorialDialog:") + (c.sniff ? "tut_sniff" : "tut_dig");
    EXPECT_EQ(tutorial->calls, (std::vector<std::string>{show, dialog}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(key), 0);

    // The player uses the skill: once it takes effect (not at the press) the dialog closes
    // and the lesson is remembered.
    tutorial->calls.clear();
    const float t0 = engine::Time::time();
    if (c.sniff) {
      skills->isSniffEnabled = true;
      Press("Sniff");
    } else {
      skills->isDigEnabled = true;
      Press("Dig");
    }
    EXPECT_TRUE(tutorial->calls.empty());
    RunUntil(t0, 0.45f);  // past the clip's Dig.True (0.25 s) and Sniff.True (0.3 s)
    EXPECT_EQ(tutorial->calls, (std::vector<std::string>{"HideTutorialDialog"}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(key), 1);
  }
}

TEST_F(SkillsTest, ADeactivatedSniffLessonClosesItsDialogAndCountsAsTaught) {
  SpawnDog();
  auto* tutorial = engine::GameObject::Create("Tutorial")->AddComponent<FakeTutorial>();
  auto* zone = TriggerBox("Lesson", 6)->AddComponent<SniffStartEvent>();
  zone->_tutorialController = tutorial;
  zone->storageKey = "sniffTaught";
  zone->positiveType = DetectionType::OnEnter;
  Step();
  zone->Deactivate();
  PlaceDog(6);  // the lesson's step runs with activate off
  EXPECT_EQ(tutorial->calls, (std::vector<std::string>{"HideTutorialDialog"}));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("sniffTaught"), 1);
}

TEST_F(SkillsTest, AStartingSkillHoldsTheBodysVelocity) {
  struct Case {
    const char* name;
    bool bark;
  };
  for (const Case c : {Case{"bark pressed, then the steering stops", true},
                       Case{"steering stops without a skill", false}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    SpawnDog();
    Axis("Horizontal", 1);
    Step(15);
    ASSERT_NEAR(dog->GetRigidbody()->velocity().x, dog->velocity, 0.1f);
    // The bark starts in the frame's update, after that frame's physics steps: the steering
    // stops one frame later.
    if (c.bark) Hold("Bark", true);
    Step();
    Axis("Horizontal", 0);
    Step(3);
    const float vx = dog->GetRigidbody()->velocity().x;
    if (c.bark) {
      EXPECT_TRUE(skills->startingBark);
      EXPECT_GT(vx, 0.5f * dog->velocity) << "the movement does not drive the body";
    } else {
      EXPECT_NEAR(vx, 0.0f, 0.01f);
    }
  }
}

TEST_F(SkillsTest, FootstepsOfTheRunCycleAreSilentInWater) {
  for (const bool inWater : {false, true}) {
    SCOPED_TRACE(inWater ? "in water" : "on dry ground");
    TearDown();
    SetUp();
    SpawnDog();
    skills->isInWater = inWater;
    std::set<std::string> heard;
    Axis("Horizontal", 1);
    for (int i = 0; i < 30; ++i) {
      const int before = sound->effectsPlayed();
      Step();
      if (sound->effectsPlayed() != before) heard.insert(sound->lastEffect());
    }
    const bool steps =
        heard.count("runStep1") + heard.count("runStep2") + heard.count("runStep3") > 0;
    EXPECT_EQ(steps, !inWater);
  }
}

}  // namespace
}  // namespace zg::testing
