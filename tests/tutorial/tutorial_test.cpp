// The introduction level's controller and step zones on the real dog: the story panel, the
// move controls of the player's scheme, the jump lessons, the bark lesson, the timed dialogs,
// the final automatic run that ends the tutorial, the texts following the language, and the
// stand-alone runner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/enums.h"
#include "common/event_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/scene.h"
#include "platform/input/desktop_input.h"
#include "platform/interface/ui_graphics.h"
#include "platform/interface/ui_widgets.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "player/hits_skills_fixture.h"
#include "shell/event_controller.h"
#include "translate/locale_text.h"
#include "tutorial/auto_run_event.h"
#include "tutorial/auto_run_finish.h"
#include "tutorial/bark_start_event.h"
#include "tutorial/generic_tutorial.h"
#include "tutorial/history_controller.h"
#include "tutorial/jump_start_event.h"
#include "tutorial/jump_tutorial.h"
#include "tutorial/move_stop_event.h"
#include "tutorial/move_tutorial.h"
#include "tutorial/timed_dialog_event.h"
#include "tutorial/tutorial_controller.h"

namespace zg::testing {
namespace {

using _02_Scripts::General::DetectionType;
using _02_Scripts::General::EventName;
using _02_Scripts::General::Gamestate;
using _10_Modules::Translate::LocaleText;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;

// The tutorial's HUD made by code, the way the scene lays it out: every object the controller
// switches, the story panel with its play button and the three instruction panels.
class TutorialTest : public DogLevelTest {
 protected:
  void SetUp() override {
    DogLevelTest::SetUp();
    EventManager::Initialize();
    LocaleText::setLang("en");
    language.Init(EventName::changeLanguage);
  }
  void TearDown() override {
    EventManager::Clear();
    LocaleText::ReloadLang();
    engine::SceneManager::UnregisterScene("country");
    DogLevelTest::TearDown();
  }

  GameObject* Part(const char* name, GameObject* parent = nullptr, bool active = true) {
    GameObject* object = GameObject::Create(name);
    if (parent != nullptr) object->transform().SetParent(&parent->transform(), false);
    object->SetActive(active);
    return object;
  }
  engine::Text* Label(GameObject* parent) {
    return Part("Label", parent)->AddComponent<engine::Text>();
  }

  // The controller and its objects; the level controller's hand-over is made as at level start.
  void MakeTutorial(bool hasStory, bool storyController = true) {
    tc = Part("Tutorial Controller")->AddComponent<TutorialController>();
    tc->hasStory = hasStory;
    for (auto [field, name] : {std::pair{&TutorialController::joystick, "Joystick Controls"},
                               {&TutorialController::input, "Button Controls"},
                               {&TutorialController::jump, "Jump"},
                               {&TutorialController::bark, "Bark"},
                               {&TutorialController::dig, "Dig"},
                               {&TutorialController::sniff, "Sniff"},
                               {&TutorialController::powerUp, "PowerUp"},
                               {&TutorialController::globe, "Globe"},
                               {&TutorialController::gems, "Gems"},
                               {&TutorialController::letters, "Letters"},
                               {&TutorialController::scoreBar, "Score Bar"}}) {
      tc->*field = engine::Ref<GameObject>(Part(name));
    }

    GameObject* story = Part("Story Panel", nullptr, false);
    play = Part("Play Story Button", story)->AddComponent<engine::Button>();
    if (storyController) {
      history = story->AddComponent<HistoryController>();
      history->play = engine::Ref<engine::Button>(play);
    }
    tc->panelHistory = engine::Ref<GameObject>(story);

    GameObject* move = Part("Move Panel");
    moveTutorial = move->AddComponent<MoveTutorial>();
    moveTutorial->label = engine::Ref<engine::Text>(Label(move));
    tc->panelMoveTutorial = engine::Ref<GameObject>(move);

    // Made inactive, as in the scene, so that its Awake (hiding the four parts) runs when it is
    // first shown.
    GameObject* jumpPanel = Part("Jump Panel", nullptr, false);
    jumpTutorial = jumpPanel->AddComponent<JumpTutorial>();
    for (auto [part, label, name] :
         {std::tuple{&JumpTutorial::simpleJump, &JumpTutorial::simpleJumpLabel, "Simple"},
          {&JumpTutorial::higherJump, &JumpTutorial::higherJumpLabel, "Higher"},
          {&JumpTutorial::touchTheButton, &JumpTutorial::touchTheButtonLabel, "Touch"},
          {&JumpTutorial::keepTheButton, &JumpTutorial::keepTheButtonLabel, "Keep"}}) {
      GameObject* object = Part(name, jumpPanel);
      jumpTutorial->*part = engine::Ref<GameObject>(object);
      jumpTutorial->*label = engine::Ref<engine::Text>(Label(object));
    }
    tc->panelJumpTutorial = engine::Ref<GameObject>(jumpPanel);

    GameObject* dialog = Part("Dialog Panel", nullptr, false);
    generic = dialog->AddComponent<GenericTutorial>();
    generic->label = engine::Ref<engine::Text>(Label(dialog));
    tc->panelDialogTutorial = engine::Ref<GameObject>(dialog);
    tc->genericTutorial = engine::Ref<GenericTutorial>(generic);

    music = Part("Music")->AddComponent<engine::AudioSource>();
    music->playOnAwake = false;
    music->loop = true;
    music->clip = engine::AudioClip::FromSamples("tutorialTheme", std::vector<std::int16_t>(4410));
    tc->inGameAudioSource = engine::Ref<engine::AudioSource>(music);

    tc->SetLevelController(nullptr);
    Step();
  }

  bool Shown(const engine::Ref<GameObject>& object) const { return object && object->activeSelf(); }
  bool DialogShown() const { return Shown(tc->panelDialogTutorial); }

  template <class Zone>
  Zone* MakeZone(const char* name, float x) {
    GameObject* box = GameObject::Create(name);
    box->set_layer(13);
    box->transform().set_position({x, 0.75f, 0});
    auto* collider = box->AddComponent<engine::BoxCollider>();
    collider->set_isTrigger(true);
    collider->set_size({2, 1.5f, 2});
    auto* zone = box->AddComponent<Zone>();
    zone->_tutorialController = engine::Ref<TutorialController>(tc);
    return zone;
  }
  // Moves the dog (a teleport of its body) and lets the physics see it.
  void PlaceDog(float x) {
    dogObject->transform().set_position({x, 0.05f, 0});
    Step(2);
  }

  EventController language;
  TutorialController* tc = nullptr;
  HistoryController* history = nullptr;
  engine::Button* play = nullptr;
  MoveTutorial* moveTutorial = nullptr;
  JumpTutorial* jumpTutorial = nullptr;
  GenericTutorial* generic = nullptr;
  engine::AudioSource* music = nullptr;
};

TEST_F(TutorialTest, StoryPanelHoldsTheDogUntilPlayIsTapped) {
  SpawnDog();
  MakeTutorial(true);
  // The hand-over hid everything the steps bring up later.
  for (const auto* field :
       {&tc->input, &tc->jump, &tc->bark, &tc->dig, &tc->sniff, &tc->powerUp, &tc->globe, &tc->gems,
        &tc->letters, &tc->panelMoveTutorial, &tc->panelJumpTutorial, &tc->scoreBar}) {
    EXPECT_FALSE(Shown(*field)) << (*field)->name();
  }
  EXPECT_TRUE(Shown(tc->panelHistory));
  EXPECT_TRUE(dog->frozen);

  // A frozen dog does not move on input.
  const float x0 = dogObject->transform().position().x;
  Axis("Horizontal", 1);
  Step(10);
  EXPECT_NEAR(dogObject->transform().position().x, x0, 0.01f);
  EXPECT_FALSE(music->isPlaying());

  play->Press();
  EXPECT_FALSE(dog->frozen);
  EXPECT_FALSE(Shown(tc->panelHistory));
  EXPECT_TRUE(Shown(tc->scoreBar));
  EXPECT_TRUE(Shown(tc->panelMoveTutorial)) << "the first step begins";
  EXPECT_TRUE(music->isPlaying());
  Step(10);
  EXPECT_GT(dogObject->transform().position().x, x0 + 0.5f);
}

TEST_F(TutorialTest, WithoutAStoryTheDogIsFreeAtOnce) {
  SpawnDog();
  MakeTutorial(false);
  EXPECT_FALSE(dog->frozen);
  EXPECT_FALSE(Shown(tc->panelHistory));
  EXPECT_FALSE(Shown(tc->panelMoveTutorial)) << "the move step waits for its zone";
}

TEST_F(TutorialTest, AStoryPanelWithoutItsControllerIsSkippedWithAWarning) {
  SpawnDog();
  LogCapture log;
  MakeTutorial(true, false);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "field 'panelHistory' has no HistoryController"));
  EXPECT_FALSE(dog->frozen) << "nothing could have let the dog go";
  EXPECT_FALSE(Shown(tc->panelHistory));
  EXPECT_TRUE(Shown(tc->panelMoveTutorial));
  EXPECT_TRUE(Shown(tc->scoreBar));
}

TEST_F(TutorialTest, MoveStepShowsTheControlsOfThePlayersScheme) {
  struct Case {
    const char* stored;  // null: no preference
    bool buttons;
  };
  for (const Case c : {Case{"Buttons", true}, Case{"Joystick", false}, Case{nullptr, false},
                       Case{"buttons", false}, Case{"", false}}) {
    SCOPED_TRACE(c.stored == nullptr ? "(none)" : c.stored);
    TearDown();
    SetUp();
    if (c.stored != nullptr) PlayerPrefs::SetString("typeControl", c.stored);
    SpawnDog();
    MakeTutorial(false);
    tc->jump->SetActive(true);
    MakeZone<MoveStopEvent>("Move Zone", 6)->positiveType = DetectionType::OnEnter;
    PlaceDog(6);
    EXPECT_EQ(Shown(tc->input), c.buttons);
    EXPECT_EQ(Shown(tc->joystick), !c.buttons);
    EXPECT_FALSE(Shown(tc->jump));
    EXPECT_TRUE(Shown(tc->panelMoveTutorial));
  }
}

TEST_F(TutorialTest, LeavingTheMoveZoneClosesThePanelWithTheDefaultTypes) {
  SpawnDog();
  MakeTutorial(false);
  MakeZone<MoveStopEvent>("Move Zone", 6);  // OnStay / OnExit, deActivateOnNegative off
  LogCapture log;
  PlaceDog(6);
  EXPECT_TRUE(Shown(tc->panelMoveTutorial));
  PlaceDog(12);
  EXPECT_FALSE(Shown(tc->panelMoveTutorial));
  EXPECT_TRUE(log.Contains(LogLevel::Debug, "Finish Move"));
}

TEST_F(TutorialTest, JumpZonesOpenAndCloseTheirLessons) {
  SpawnDog();
  MakeTutorial(false);
  auto* simpleStart = MakeZone<JumpStartEvent>("Jump Start", 4);
  auto* simpleStop = MakeZone<JumpStartEvent>("Jump Stop", 8);
  simpleStop->_isStop = true;
  auto* highStart = MakeZone<JumpStartEvent>("High Start", 12);
  highStart->_isHigh = true;
  auto* highStop = MakeZone<JumpStartEvent>("High Stop", 16);
  highStop->_isHigh = true;
  highStop->_isStop = true;
  for (auto* zone : {simpleStart, simpleStop, highStart, highStop}) {
    zone->positiveType = DetectionType::OnEnter;
  }
  tc->panelMoveTutorial->SetActive(true);

  LogCapture log;
  PlaceDog(4);
  EXPECT_TRUE(log.Contains(LogLevel::Debug, "Show Jump Tutorial"));
  EXPECT_FALSE(Shown(tc->panelMoveTutorial));
  EXPECT_TRUE(Shown(tc->panelJumpTutorial));
  EXPECT_TRUE(Shown(tc->jump));
  EXPECT_TRUE(Shown(jumpTutorial->simpleJump));
  EXPECT_TRUE(Shown(jumpTutorial->touchTheButton));
  EXPECT_FALSE(Shown(jumpTutorial->higherJump)) << "hidden when the panel was made";
  EXPECT_FALSE(Shown(jumpTutorial->keepTheButton));
  EXPECT_EQ(jumpTutorial->simpleJumpLabel->text, "TRY A JUMP");

  PlaceDog(8);
  EXPECT_FALSE(Shown(tc->panelJumpTutorial));
  EXPECT_FALSE(Shown(jumpTutorial->simpleJump));
  EXPECT_TRUE(Shown(tc->jump)) << "the jump button stays";

  PlaceDog(12);
  EXPECT_TRUE(Shown(tc->panelJumpTutorial));
  EXPECT_TRUE(Shown(jumpTutorial->higherJump));
  EXPECT_TRUE(Shown(jumpTutorial->keepTheButton));
  EXPECT_FALSE(Shown(jumpTutorial->simpleJump));

  PlaceDog(16);
  EXPECT_FALSE(Shown(tc->panelJumpTutorial));
  EXPECT_FALSE(Shown(jumpTutorial->higherJump));
}

TEST_F(TutorialTest, BarkLessonIsTaughtOnceAndRemembered) {
  for (const bool taughtBefore : {false, true}) {
    SCOPED_TRACE(taughtBefore ? "taught before" : "first time");
    TearDown();
    SetUp();
    if (taughtBefore) PlayerPrefs::SetInt("barkTaught", 1);
    SpawnDog();
    MakeTutorial(false);
    auto* zone = MakeZone<BarkStartEvent>("Bark Zone", 6);
    zone->languageKey = "tutorial_barkEnemy";
    zone->storageKey = "barkTaught";
    zone->positiveType = DetectionType::OnEnter;
    Step();
    EXPECT_EQ(Shown(tc->bark), taughtBefore) << "a taught lesson shows its button at start";

    PlaceDog(6);
    EXPECT_TRUE(Shown(tc->bark));
    if (taughtBefore) {
      EXPECT_FALSE(DialogShown()) << "the dialog never opens again";
      continue;
    }
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(generic->label->text, "BARK AT ENEMIES TO SCARE THEM OFF");
    EXPECT_EQ(PlayerPrefs::GetInt("barkTaught"), 0);

    // The first bark closes the dialog and remembers the lesson: a tap of two frames, shorter
    // than the clip's way to its bark, still barks once, and the dialog waits for that bark.
    const float t0 = engine::Time::time();
    Hold("Bark", true);
    Step(2);
    Hold("Bark", false);
    EXPECT_TRUE(DialogShown()) << "no bark yet";
    RunUntil(t0, 0.2f);
    EXPECT_EQ(Count(EventLevel::StaminaDownBark), 1);
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(PlayerPrefs::GetInt("barkTaught"), 1);

    // A later dialog is not closed by later barks.
    tc->ShowTutorialDialog("tutorial_dig");
    Step(20);
    Hold("Bark", true);
    Step(3);
    Hold("Bark", false);
    EXPECT_TRUE(DialogShown());
  }
}

TEST_F(TutorialTest, LeavingTheBarkZoneClosesItsDialog) {
  SpawnDog();
  MakeTutorial(false);
  auto* zone = MakeZone<BarkStartEvent>("Bark Zone", 6);
  zone->languageKey = "tutorial_barkObstacle";
  zone->storageKey = "barkTaught";
  PlaceDog(6);
  ASSERT_TRUE(DialogShown());
  PlaceDog(12);
  EXPECT_FALSE(DialogShown());
  EXPECT_EQ(PlayerPrefs::GetInt("barkTaught"), 0) << "leaving without barking teaches nothing";
}

TEST_F(TutorialTest, TimedDialogsCloseAfterTheirTimeAndAreNotShownInLaterPlays) {
  struct Case {
    const char* name;
    bool balloon;
    const char* text;
  };
  for (const Case c :
       {Case{"stamina", false, "BARKING TIRES YOU OUT: KEEP AN EYE ON YOUR STAMINA BAR"},
        Case{"balloon", true, "COLLECT EVERY HOT-AIR BALLOON OF A LEVEL TO EARN A STAR"}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    GameObject* previousZone = nullptr;
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round == 0 ? "first play" : "later play");
      if (round == 0) {
        SpawnDog();
      } else {
        // A later play: the tutorial and its zone are made again; the preferences stay.
        engine::Destroy(previousZone);
        PlaceDog(0);
      }
      MakeTutorial(false);
      TimedDialogEvent* zone =
          c.balloon ? static_cast<TimedDialogEvent*>(MakeZone<AirBalloonEvent>("Balloon Zone", 6))
                    : MakeZone<StaminaStartEvent>("Stamina Zone", 6);
      previousZone = &zone->gameObject();
      zone->languageKey = c.balloon ? "tutorial_balloon" : "tutorial_stamina";
      zone->storageKey = c.balloon ? "balloonTaught" : "staminaTaught";
      zone->positiveType = DetectionType::OnEnter;
      EXPECT_FLOAT_EQ(zone->feedbackDuration, 4.0f);
      dogObject->transform().set_position({6, 0.05f, 0});
      if (round == 1) {
        Step(5);
        EXPECT_FALSE(DialogShown());
        EXPECT_FALSE(zone->_visible);
        continue;
      }
      for (int i = 0; i < 5 && !DialogShown(); ++i) Step();
      ASSERT_TRUE(DialogShown());
      EXPECT_EQ(generic->label->text, c.text);
      const float fired = engine::Time::time();
      RunUntil(fired, 3.9f);
      EXPECT_TRUE(DialogShown()) << "still open just before its time";
      EXPECT_EQ(PlayerPrefs::GetInt(zone->storageKey), 0);
      RunUntil(fired, 4.05f);
      EXPECT_FALSE(DialogShown());
      EXPECT_FALSE(zone->_visible);
      EXPECT_EQ(zone->_feedbackDurationCurrent, 0.0f);
      EXPECT_EQ(PlayerPrefs::GetInt(zone->storageKey), 1);
    }
  }
}

TEST_F(TutorialTest, LeavingTheFinalZoneEndsTheTutorialWhereverTheDogIs) {
  struct Case {
    const char* name;
    float leaveTo;  // where the dog is taken out of the zone: ahead, or back to the start
  };
  for (const Case c : {Case{"runs out ahead", 30}, Case{"put back at the start", 0}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    int countryBuilds = 0;
    engine::SceneManager::RegisterScene("country", [&countryBuilds](engine::Scene& scene) {
      ++countryBuilds;
      GameObject::Create("Home", scene);
    });
    engine::DontDestroyOnLoad(&gm->gameObject());  // as the game manager does at start-up
    SpawnDog();
    MakeTutorial(false);
    auto* zone = MakeZone<AutoRunEvent>("Auto Run Zone", 6);  // the base's default types
    zone->transform().set_localScale({4, 1, 1});              // 8 wide
    PlaceDog(4);
    ASSERT_TRUE(dog->_automove);
    EXPECT_EQ(PlayerPrefs::GetInt("tutorialComplete"), 0);

    // The dog runs right without any input.
    Axis("Horizontal", 0);
    const float x0 = dogObject->transform().position().x;
    Step(10);
    EXPECT_GT(dogObject->transform().position().x, x0 + 0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("tutorialComplete"), 0) << "still inside";

    dogObject->transform().set_position({c.leaveTo, 0.05f, 0});
    Step(3);
    EXPECT_EQ(PlayerPrefs::GetInt("tutorialComplete"), 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "country");
    EXPECT_EQ(countryBuilds, 1);
    EXPECT_EQ(gm->GetState(), Gamestate::PREGAME);
  }
}

TEST_F(TutorialTest, TheFinalZoneEndsTheTutorialOnce) {
  int countryBuilds = 0;
  engine::SceneManager::RegisterScene("country", [&countryBuilds](engine::Scene& scene) {
    ++countryBuilds;
    GameObject::Create("Home", scene);
  });
  engine::DontDestroyOnLoad(&gm->gameObject());
  SpawnDog();
  MakeTutorial(false);
  auto* zone = MakeZone<AutoRunEvent>("Auto Run Zone", 6);
  // A second exit (another collider of the dog leaving) must not ask for a second load.
  zone->Deactivate();
  zone->Execute();
  zone->Execute();
  Step(3);
  EXPECT_EQ(countryBuilds, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("tutorialComplete"), 1);
}

TEST_F(TutorialTest, TextsFollowTheLanguage) {
  SpawnDog();
  MakeTutorial(false);
  tc->InitMove();  // each panel sets its texts when it is first shown
  Step();
  tc->InitJump();
  tc->ShowTutorialDialog("tutorial_dig");
  tc->ShowTutorialDialog("tutorial_sniff");  // the last key is the one kept
  Step();
  EXPECT_EQ(moveTutorial->label->text, "PRESS HERE TO MOVE");
  EXPECT_EQ(jumpTutorial->keepTheButtonLabel->text, "KEEP THE JUMP BUTTON PRESSED");
  EXPECT_EQ(generic->label->text, "SNIFF TO FIND HIDDEN TREASURES");

  LocaleText::setLang("es");
  language.HandleEvent(true);
  EXPECT_EQ(moveTutorial->label->text, "PRESIONA AQUÍ PARA MOVERTE");
  EXPECT_EQ(jumpTutorial->simpleJumpLabel->text, "INTENTA SALTAR");
  EXPECT_EQ(jumpTutorial->higherJumpLabel->text, "INTENTA UN SALTO MÁS ALTO");
  EXPECT_EQ(jumpTutorial->touchTheButtonLabel->text, "TOCA EL BOTÓN DE SALTO");
  EXPECT_EQ(jumpTutorial->keepTheButtonLabel->text, "MANTÉN PRESIONADO EL BOTÓN DE SALTO");
  EXPECT_EQ(generic->label->text, "OLFATEA PARA ENCONTRAR TESOROS ESCONDIDOS");

  // A key missing from the table shows the default.
  tc->ShowTutorialDialog("no_such_key");
  EXPECT_EQ(generic->label->text, "...");
}

// A touch player reads the on-screen controls' texts; a keyboard or controller player the key or
// button to use, in either language, as soon as that device is used.
TEST_F(TutorialTest, HintsNameTheKeyOrButtonOfTheDeviceUsedLast) {
  engine::PublishControlNames(engine::DefaultBindings(), engine->input());
  engine::BindingMapper devices(engine::DefaultBindings());
  SpawnDog();
  MakeTutorial(false);
  using Use = void (*)(engine::BindingMapper&, engine::InputState&);
  const Use key = [](engine::BindingMapper& d, engine::InputState& in) {
    d.KeyChanged(in, engine::KeyCode::K, true);
    d.KeyChanged(in, engine::KeyCode::K, false);
  };
  const Use pad = [](engine::BindingMapper& d, engine::InputState& in) {
    d.PadButtonChanged(in, 0, engine::PadButton::Y, true);
    d.PadButtonChanged(in, 0, engine::PadButton::Y, false);
  };
  const Use tap = [](engine::BindingMapper&, engine::InputState& in) {
    in.PushPointer({engine::PointerEvent::Kind::Down, {600, 300}, 0});
    in.PushPointer({engine::PointerEvent::Kind::Up, {600, 300}, 0});
  };
  const struct {
    const char* lang;
    Use use;
    const char* move;
    const char* touch;
    const char* keep;
  } cases[] = {
      {"en", key, "USE \u2190 \u2192 TO MOVE", "PRESS SPACE TO JUMP", "HOLD SPACE TO JUMP HIGHER"},
      {"en", pad, "USE \u2190 \u2192 TO MOVE", "PRESS A TO JUMP", "HOLD A TO JUMP HIGHER"},
      {"en", tap, "PRESS HERE TO MOVE", "TOUCH THE JUMP BUTTON", "KEEP THE JUMP BUTTON PRESSED"},
      {"es", key, "USA \u2190 \u2192 PARA MOVERTE", "PRESIONA ESPACIO PARA SALTAR",
       "MANTÉN PRESIONADO ESPACIO PARA SALTAR MÁS ALTO"},
      {"es", pad, "USA \u2190 \u2192 PARA MOVERTE", "PRESIONA A PARA SALTAR",
       "MANTÉN PRESIONADO A PARA SALTAR MÁS ALTO"},
      {"es", tap, "PRESIONA AQUÍ PARA MOVERTE", "TOCA EL BOTÓN DE SALTO",
       "MANTÉN PRESIONADO EL BOTÓN DE SALTO"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + " " + c.touch);
    LocaleText::setLang(c.lang);
    language.HandleEvent(true);
    // Used while the move panel is up, then with the jump lessons up.
    tc->InitMove();
    Step();
    c.use(devices, engine->input());
    Step();
    EXPECT_EQ(moveTutorial->label->text, c.move);
    tc->InitJump();
    tc->InitJumpHigh();
    Step();
    EXPECT_EQ(jumpTutorial->touchTheButtonLabel->text, c.touch);
    EXPECT_EQ(jumpTutorial->keepTheButtonLabel->text, c.keep);
  }
}

TEST_F(TutorialTest, AutoRunFinishRunsRightOnItsOwnAndStaysSingle) {
  GameObject* runner = GameObject::Create("Runner");
  runner->transform().set_position({0, 0.6f, 0});
  runner->AddComponent<engine::SphereCollider>()->set_radius(0.5f);
  runner->AddComponent<engine::Rigidbody>();
  auto* model = Part("Model", runner);
  model->transform().set_localEulerAngles({0, 180, 0});
  auto* run = runner->AddComponent<AutoRunFinish>();
  run->innerDog = engine::Ref<engine::Transform>(&model->transform());
  run->velocity = 7;  // above maxVelocity: capped
  ASSERT_EQ(AutoRunFinish::Instance(), run);

  engine::Ref<GameObject> second(GameObject::Create("Second Runner"));
  second->AddComponent<AutoRunFinish>();
  Step(30);
  EXPECT_EQ(AutoRunFinish::Instance(), run);
  EXPECT_FALSE(second) << "a second runner removes itself";

  EXPECT_FLOAT_EQ(run->velocity, 5.0f);
  EXPECT_TRUE(run->isRunning);
  EXPECT_TRUE(run->mustRun);
  EXPECT_EQ(run->direction, 1);
  EXPECT_NEAR(model->transform().localEulerAngles().y, 0.0f, 0.01f);
  EXPECT_GT(runner->transform().position().x, 2.0f);
  // Pushed back to the capped speed whenever it falls below maxSpeed.
  const float vx = runner->GetComponent<engine::Rigidbody>()->velocity().x;
  EXPECT_GT(vx, 2.5f);
  EXPECT_LE(vx, 5.01f);
}

}  // namespace
}  // namespace zg::testing
