// The level's summary screens: the game-over panel (its offer, its texts, its fades), the
// victory screen reached through the user-interface manager (stars, letters, mission lines,
// doubling the bones, replay and next), and the mission lines' number and time labels.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/event_manager.h"
#include "level/summary/stars_reveal.h"
#include "level/summary/summary_container_controller.h"
#include "level/summary/summary_controller.h"
#include "level/summary/victory_controller.h"
#include "platform/animation/animator.h"
#include "platform/base/log.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_loader.h"
#include "platform/interface/rect_transform.h"
#include "platform/interface/ui_canvas.h"
#include "platform/interface/ui_graphics.h"
#include "platform/interface/ui_widgets.h"
#include "shell/sound_manager.h"
#include "shell/ui_manager.h"
#include "translate/locale_text.h"

namespace zg {
namespace {

using _02_Scripts::GameManager::SoundManager;
using _02_Scripts::GameManager::UIManager;
using _10_Modules::Translate::LocaleText;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;

constexpr float kFrame = 1.0f / 30.0f;
// More than one fade of 0.35 s (11 frames) and less than two.
constexpr int kOneFade = 14;

class SummaryScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LocaleText::setLang("en");
    EventManager::Initialize();  // translated labels listen for language changes
  }
  void TearDown() override {
    LocaleText::setLang("en");
    EventManager::Clear();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
  }

  // The game-over panel from its template, after its first frame.
  SummaryController* CreateGameOverPanel() {
    GameObject* object = engine::Instantiate(engine::TemplateRef{"GameOverPanel"});
    if (object == nullptr) return nullptr;
    roots.emplace_back(object);
    Step();
    return object->GetComponent<SummaryController>();
  }

  // The user-interface manager from its real template (its victory screen included).
  UIManager* CreateUIManager() {
    GameObject* object = engine::Instantiate(engine::TemplateRef{"UIManager"});
    if (object == nullptr) return nullptr;
    Step();
    return object->GetComponent<UIManager>();
  }

  static void GameOver(SummaryController& summary, int price, int videosLeft) {
    summary.type = SummaryController::kGameOver;
    summary.requiredToContinue = price;
    summary.currentAdsIntent = videosLeft;
  }

  // A tap in the middle of the active object's rectangle, through the interface.
  void Tap(const std::string& objectName) {
    GameObject* object = GameObject::Find(objectName);
    ASSERT_NE(object, nullptr) << objectName;
    auto rect = object->GetComponent<engine::RectTransform>()->ScreenRect();
    ASSERT_TRUE(rect.has_value()) << objectName;
    const engine::Vector2 centre{rect->x + rect->width / 2, rect->y + rect->height / 2};
    engine.input().PushPointer({engine::PointerEvent::Kind::Down, centre, 0});
    engine.input().PushPointer({engine::PointerEvent::Kind::Up, centre, 0});
    Step();
  }

  // The object of that name under the screens this test made, shown or hidden.
  GameObject* FindAny(const std::string& objectName) const {
    std::function<GameObject*(engine::Transform&)> search = [&](engine::Transform& at) {
      if (at.gameObject().name() == objectName) return &at.gameObject();
      for (engine::Transform* child : at.children()) {
        if (GameObject* found = search(*child)) return found;
      }
      return static_cast<GameObject*>(nullptr);
    };
    for (const auto& root : roots) {
      if (!root) continue;
      if (GameObject* found = search(root->transform())) return found;
    }
    return nullptr;
  }

  std::string TextOf(const std::string& objectName) const {
    GameObject* object = FindAny(objectName);
    if (object == nullptr) return "<no " + objectName + ">";
    auto* text = object->GetComponent<engine::Text>();
    return text != nullptr ? text->text : "<no text>";
  }
  // Whether the object of that name exists and is active in the hierarchy.
  bool Shown(const std::string& objectName) const {
    GameObject* object = FindAny(objectName);
    return object != nullptr && object->activeInHierarchy();
  }
  static bool ShownSelf(GameObject* object) { return object != nullptr && object->activeSelf(); }

  engine::Engine engine;
  std::vector<engine::Ref<GameObject>> roots;  // where FindAny looks
};

// ---------------------------------------------------------------------------------------------
// The game-over panel

TEST_F(SummaryScreensTest, GameOverPanelShowsThePriceAndTheVideosLeft) {
  LogCapture log;
  SummaryController* summary = CreateGameOverPanel();
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0) << "clean template";
  ASSERT_TRUE(summary->_gameOverPanel);
  EXPECT_FALSE(summary->_gameOverPanel->activeSelf()) << "hidden until a game over";
  // The texts were loaded at the first frame.
  EXPECT_EQ(TextOf("Game Over Title"), "GAME OVER");
  EXPECT_EQ(TextOf("Game Over Description"), "ADD MORE HEARTS TO CONTINUE");
  EXPECT_EQ(TextOf("Lost Game Label"), "Give up");
  EXPECT_EQ(TextOf("Continue Label"), "Continue?");

  struct Case {
    int price;
    int videosLeft;
    const char* priceText;
    const char* videosText;
    bool videoLookShown;
  };
  const Case cases[] = {
      {10, 2, "x 10", "2 Remaining", true},
      {40, 1, "x 40", "1 Remaining", true},
      {90, 0, "x 90", "0 Remaining", false},
      {160, -1, "x 160", "-1 Remaining", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.priceText);
    summary->_backgroundAddVideoActive->SetActive(true);  // as a fresh level scene has it
    GameOver(*summary, c.price, c.videosLeft);
    int ran = 0;
    summary->FadeIn([&] { ++ran; });
    EXPECT_EQ(ran, 1) << "the callback runs as the fade starts";
    EXPECT_TRUE(summary->_gameOverPanel->activeSelf());
    EXPECT_TRUE(summary->animator->GetBool(SummaryController::kFadeInGameOver));
    EXPECT_EQ(TextOf("Gems Required Label"), c.priceText);
    EXPECT_EQ(TextOf("Ads Times Label"), c.videosText);
    EXPECT_EQ(summary->_backgroundAddVideoActive->activeSelf(), c.videoLookShown);
  }
}

TEST_F(SummaryScreensTest, FadeOutHidesThePanelAndRunsTheCallbackAtItsEndWhilePaused) {
  SummaryController* summary = CreateGameOverPanel();
  ASSERT_NE(summary, nullptr);
  engine::Time::set_timeScale(0.0f);  // the level pauses behind the panel
  LogCapture log;
  GameOver(*summary, 10, 2);
  summary->FadeIn(nullptr);
  Step(kOneFade);
  EXPECT_TRUE(log.Contains(LogLevel::Debug, "Summary FadeInCompleted"));
  GameObject* panel = FindAny("Game Over Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_FLOAT_EQ(panel->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);

  int resumed = 0;
  summary->FadeOut([&] {
    ++resumed;
    EXPECT_FALSE(panel->activeSelf()) << "hidden before play resumes";
  });
  Step(5);
  EXPECT_EQ(resumed, 0) << "still fading";
  EXPECT_TRUE(panel->activeSelf());
  Step(kOneFade);
  EXPECT_EQ(resumed, 1);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(summary->fadingOut());

  // A second game over shows the panel again and a second continue ends the same way.
  summary->FadeIn(nullptr);
  Step(kOneFade);
  summary->FadeOut([&] { ++resumed; });
  Step(kOneFade);
  EXPECT_EQ(resumed, 2);
  engine::Time::set_timeScale(1.0f);
}

TEST_F(SummaryScreensTest, FadeOutTheAnimationCannotAnswerStillCompletes) {
  SummaryController* summary = CreateGameOverPanel();
  ASSERT_NE(summary, nullptr);
  // Nothing shown: there is nothing to fade, yet the level must not wait for ever.
  int resumed = 0;
  summary->FadeOut([&] { ++resumed; });
  Step(3);
  EXPECT_EQ(resumed, 1);

  // Without an animator.
  GameOver(*summary, 10, 2);
  summary->FadeIn(nullptr);
  summary->animator = nullptr;
  summary->FadeOut([&] { ++resumed; });
  Step(3);
  EXPECT_EQ(resumed, 2);
  EXPECT_FALSE(summary->_gameOverPanel->activeSelf());

  // A fade-out turned back by a new game over never completes.
  auto* withAnimator = CreateGameOverPanel();
  ASSERT_NE(withAnimator, nullptr);
  GameOver(*withAnimator, 10, 2);
  withAnimator->FadeIn(nullptr);
  Step(kOneFade);
  withAnimator->FadeOut([&] { resumed += 100; });
  Step(3);
  withAnimator->FadeIn(nullptr);
  Step(2 * kOneFade);
  EXPECT_EQ(resumed, 2);
  EXPECT_TRUE(withAnimator->_gameOverPanel->activeSelf());
}

TEST_F(SummaryScreensTest, TypesOtherThanGameOverShowNothing) {
  SummaryController* summary = CreateGameOverPanel();
  ASSERT_NE(summary, nullptr);
  for (const char* type : {"", "completed", "finishIncomplete", "GameOver"}) {
    SCOPED_TRACE(type);
    summary->type = type;
    summary->requiredToContinue = 40;
    bool ran = false;
    summary->FadeIn([&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_FALSE(summary->_gameOverPanel->activeSelf());
    EXPECT_FALSE(summary->animator->GetBool(SummaryController::kFadeInGameOver));
    EXPECT_EQ(TextOf("Gems Required Label"), "x 10") << "the template's text stays";
  }
}

TEST_F(SummaryScreensTest, LanguageChangedBetweenTwoGameOversReloadsTheTexts) {
  SummaryController* summary = CreateGameOverPanel();
  ASSERT_NE(summary, nullptr);
  GameOver(*summary, 10, 2);
  summary->FadeIn(nullptr);
  EXPECT_EQ(TextOf("Game Over Title"), "GAME OVER");
  EXPECT_EQ(TextOf("Ads Times Label"), "2 Remaining");
  Step(kOneFade);
  summary->FadeOut(nullptr);
  Step(kOneFade);

  // The same language: the texts are not looked up again.
  summary->_titleGameOver->text = "stale";
  summary->FadeIn(nullptr);
  EXPECT_EQ(TextOf("Game Over Title"), "stale");
  Step(kOneFade);
  summary->FadeOut(nullptr);
  Step(kOneFade);

  LocaleText::setLang("es");
  GameOver(*summary, 40, 1);
  summary->FadeIn(nullptr);
  EXPECT_EQ(summary->currentLanguage(), "es");
  EXPECT_EQ(TextOf("Game Over Title"), "FIN DEL JUEGO");
  EXPECT_EQ(TextOf("Lost Game Label"), "Rendirse");
  EXPECT_EQ(TextOf("Continue Label"), "¿Continuar?");
  EXPECT_EQ(TextOf("Game Over Description"),
            "NECESITO MÁS CORAZONES PARA CONTINUAR VIAJANDO ... :(");
  EXPECT_EQ(TextOf("Ads Times Label"), "1 restantes");
  EXPECT_EQ(TextOf("Gems Required Label"), "x 40");
}

TEST_F(SummaryScreensTest, GameOverButtonsAreThereForTheHud) {
  SummaryController* summary = CreateGameOverPanel();
  ASSERT_NE(summary, nullptr);
  for (const char* name : {"Add Energy Button", "Ads Button", "Close Game Over Button"}) {
    SCOPED_TRACE(name);
    GameObject* button = FindAny(name);
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->GetComponent<engine::Button>(), nullptr);
  }
  // The HUD relabels the add-energy button through its one text label.
  GameObject* addEnergy = FindAny("Add Energy Button");
  std::vector<engine::Text*> texts;
  for (engine::Transform* child : addEnergy->transform().children()) {
    if (auto* text = child->gameObject().GetComponent<engine::Text>()) texts.push_back(text);
  }
  EXPECT_EQ(texts.size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// Mission lines

TEST_F(SummaryScreensTest, MissionLinesShowTickOrCrossAndNumbersOrTimes) {
  auto* line = GameObject::Create("Line")->AddComponent<SummaryContainerController>();
  auto* tick = GameObject::Create("Tick");
  auto* cross = GameObject::Create("Cross");
  auto* label = GameObject::Create("Label")->AddComponent<engine::Text>();
  line->complete = tick;
  line->notComplete = cross;
  line->label = label;
  struct Case {
    bool completed;
    int got;
    int required;
    bool isSecond;
    const char* text;
  };
  const Case cases[] = {
      {false, 2, 4, false, "2/4"},         {true, 120, 100, false, "120/100"},
      {true, 75, 90, true, "01:15/01:30"}, {false, 3725, 60, true, "62:05/01:00"},
      {false, -5, 0, true, "00:00/00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    line->Init(c.completed, c.got, c.required, c.isSecond);
    EXPECT_EQ(label->text, c.text);
    EXPECT_EQ(tick->activeSelf(), c.completed);
    EXPECT_EQ(cross->activeSelf(), !c.completed);
  }
  line->Change(240, 100);
  EXPECT_EQ(label->text, "240/100");

  // Lines without their looks or label only keep the values.
  auto* bare = GameObject::Create("Bare")->AddComponent<SummaryContainerController>();
  bare->Init(true, 3, 4, false);
  bare->Change(1, 2);
  EXPECT_TRUE(bare->isCompleted);
  EXPECT_EQ(bare->got, 3);
}

// ---------------------------------------------------------------------------------------------
// The victory screen, through the user-interface manager

class VictoryScreenTest : public SummaryScreensTest {
 protected:
  void SetUp() override {
    SummaryScreensTest::SetUp();
    sound = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    ui = CreateUIManager();
    ASSERT_NE(ui, nullptr);
    screen = ui->victoryScreen();
    ASSERT_NE(screen, nullptr);
    roots.emplace_back(screen);
    victory = screen->GetComponentInChildren<VictoryController>(true);
    ASSERT_NE(victory, nullptr);
  }

  // Shows the screen with these results; the actions record their names in ran.
  void ShowVictory(int stars, const std::vector<std::string>& letters, bool bonesDone, int bones,
                   bool balloonsDone, int balloons, int balloonsRequired) {
    ui->ShowVictory(
        stars, letters.size() == 4, letters, bonesDone, bones, 100, balloonsDone, balloons,
        balloonsRequired, [this] { ran.emplace_back("replay"); },
        [this] { ran.emplace_back("next"); },
        [this] {
          ran.emplace_back("double");
          ui->VictoryDuplicateBones(2 * 120, 100);
        });
  }

  SoundManager* sound = nullptr;
  UIManager* ui = nullptr;
  GameObject* screen = nullptr;
  VictoryController* victory = nullptr;
  std::vector<std::string> ran;
};

TEST_F(VictoryScreenTest, ShowsTheLettersAndTheMissionLines) {
  LogCapture log;
  struct Case {
    std::vector<std::string> letters;
    const char* lettersText;
    bool lettersTick;
    std::vector<const char*> shown;
  };
  const Case cases[] = {
      {{"G", "X"}, "2/4", false, {"G_ON", "X_ON"}},
      {{"G", "I", "X", "O"}, "4/4", true, {"G_ON", "I_ON", "X_ON", "O_ON"}},
      {{}, "0/4", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lettersText);
    ShowVictory(2, c.letters, true, 120, false, 1, 3);
    EXPECT_TRUE(screen->activeSelf());
    const std::pair<const char*, engine::Ref<GameObject>> looks[] = {{"G_ON", victory->G_ON},
                                                                     {"I_ON", victory->I_ON},
                                                                     {"X_ON", victory->X_ON},
                                                                     {"O_ON", victory->O_ON}};
    for (const auto& [label, look] : looks) {
      const char* const name = label;  // clang does not let a lambda capture a structured binding
      const bool expected = std::find_if(c.shown.begin(), c.shown.end(), [&](const char* s) {
                              return std::string(s) == name;
                            }) != c.shown.end();
      EXPECT_EQ(ShownSelf(look.get()), expected) << name;
    }
    EXPECT_EQ(TextOf("Letters Label"), c.lettersText);
    EXPECT_EQ(Shown("Letters Complete"), c.lettersTick);
    EXPECT_EQ(Shown("Letters Not Complete"), !c.lettersTick);
    EXPECT_EQ(TextOf("Bones Label"), "120/100");
    EXPECT_TRUE(Shown("Bones Complete"));
    EXPECT_EQ(TextOf("Balloons Label"), "1/3");
    EXPECT_TRUE(Shown("Balloons Not Complete"));
    EXPECT_EQ(TextOf("VictoryScreen Title"), "LEVEL COMPLETE");
    EXPECT_EQ(TextOf("Next Label"), "NEXT");
    EXPECT_TRUE(Shown("Double Bones Button"));
    EXPECT_FALSE(Shown("Bones Doubled Note"));
  }
  EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);

  // Letters that are not title letters light nothing.
  ShowVictory(1, {"Z", "g"}, false, 10, false, 0, 3);
  EXPECT_FALSE(ShownSelf(victory->G_ON.get()));
  EXPECT_FALSE(ShownSelf(victory->I_ON.get()));

  LocaleText::setLang("es");
  ShowVictory(1, {}, false, 10, false, 0, 3);
  EXPECT_EQ(TextOf("VictoryScreen Title"), "NIVEL COMPLETADO");
  EXPECT_EQ(TextOf("Next Label"), "SIGUIENTE");
}

TEST_F(VictoryScreenTest, StarsAppearOneAfterAnotherWithSoundWhilePaused) {
  engine::Time::set_timeScale(0.0f);  // the level pauses behind the screen
  StarsReveal* fx = victory->fx.get();
  ASSERT_NE(fx, nullptr);
  ShowVictory(2, {"G"}, true, 120, false, 0, 3);
  EXPECT_TRUE(fx->gameObject().activeInHierarchy());
  EXPECT_EQ(fx->litCount(), 0) << "nothing lit before the reveal";
  std::vector<int> counts;
  std::vector<std::string> effects;
  int played = sound->effectsPlayed();
  for (int i = 0; i < 45; ++i) {
    Step();
    if (counts.empty() || counts.back() != fx->litCount()) counts.push_back(fx->litCount());
    if (sound->effectsPlayed() != played) {
      played = sound->effectsPlayed();
      effects.push_back(sound->lastEffect());
    }
  }
  EXPECT_EQ(counts, (std::vector<int>{0, 1, 2})) << "one star at a time";
  EXPECT_EQ(effects, (std::vector<std::string>{"HUD_AddLetters1", "HUD_AddLetters2"}));
  EXPECT_TRUE(fx->starsOn[0]->activeSelf());
  EXPECT_TRUE(fx->starsOn[1]->activeSelf());
  EXPECT_FALSE(fx->starsOn[2]->activeSelf());

  // Shown again: the reveal starts over.
  ShowVictory(3, {}, false, 10, false, 0, 3);
  EXPECT_EQ(fx->litCount(), 0);
  Step(45);
  EXPECT_EQ(fx->litCount(), 3);

  // A count the screen cannot show is clamped, with a warning.
  LogCapture log;
  fx->stars = 7;
  fx->Play();
  Step(45);
  EXPECT_EQ(fx->litCount(), 3);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "[StarsReveal] 7 stars asked"));
  fx->stars = 0;
  fx->Play();
  Step(45);
  EXPECT_EQ(fx->litCount(), 0);
  engine::Time::set_timeScale(1.0f);
}

TEST_F(VictoryScreenTest, DoublingTheBonesOnceShowsTwiceTheBonesAndTheNote) {
  ShowVictory(2, {"G", "X"}, true, 120, false, 1, 3);
  Step(45);  // the stars are out
  Tap("Double Bones Button");
  EXPECT_EQ(ran, std::vector<std::string>{"double"});
  EXPECT_EQ(sound->lastEffect(), "buttonNav");
  EXPECT_EQ(TextOf("Bones Label"), "240/100");
  EXPECT_FALSE(Shown("Double Bones Button")) << "the button is gone";
  EXPECT_TRUE(Shown("Bones Doubled Note"));
  EXPECT_EQ(TextOf("Bones Doubled Label"), "BONES DOUBLED!");
  EXPECT_TRUE(screen->activeSelf());

  // The next victory offers it again.
  ShowVictory(1, {}, true, 100, false, 0, 3);
  EXPECT_TRUE(Shown("Double Bones Button"));
  EXPECT_FALSE(Shown("Bones Doubled Note"));
  EXPECT_EQ(TextOf("Bones Label"), "100/100");
}

TEST_F(VictoryScreenTest, AVideoThatDoublesNothingKeepsTheOfferAndShowsNoNote) {
  // The level's double-bones action whose video was skipped or failed: no DuplicateBones.
  ui->ShowVictory(
      2, false, {"G"}, true, 120, 100, false, 1, 3, [] {}, [] {},
      [this] { ran.emplace_back("double"); });
  Step(45);
  Tap("Double Bones Button");
  EXPECT_EQ(ran, std::vector<std::string>{"double"});
  EXPECT_TRUE(Shown("Double Bones Button")) << "the player may try again";
  EXPECT_FALSE(Shown("Bones Doubled Note")) << "nothing was doubled";
  EXPECT_EQ(TextOf("Bones Label"), "120/100");
}

TEST_F(VictoryScreenTest, ReplayAndNextRunTheirActionAndHideTheScreen) {
  for (const char* button : {"Replay Button", "Next Button"}) {
    SCOPED_TRACE(button);
    ran.clear();
    ShowVictory(3, {"G", "I", "X", "O"}, true, 150, true, 3, 3);
    Step(45);
    Tap(button);
    EXPECT_EQ(ran,
              std::vector<std::string>{button == std::string("Replay Button") ? "replay" : "next"});
    EXPECT_EQ(sound->lastEffect(), "buttonNav");
    EXPECT_FALSE(screen->activeSelf());
  }
  // Hidden by the level at its creation, shown again by the next victory.
  ShowVictory(1, {}, false, 0, false, 0, 3);
  ui->HideVictory();
  EXPECT_FALSE(screen->activeSelf());
}

}  // namespace
}  // namespace zg
