// The home screen of a country, started the way the game starts (the start scene file, with the
// tutorial marked as done) over a prepared data folder, through real frames: the country scene,
// its map template and level cards, the counters, the tap-to-play panel and taps on the buttons
// by name. Level scenes, the camp and the world map are stand-ins registered by the fixture.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "data/collectables_data.h"
#include "data/country_so.h"
#include "data/score_manager.h"
#include "data/world_records.h"
#include "home/home/country_map.h"
#include "home/home/home_manager.h"
#include "home/home/level_button.h"
#include "home/home/popup_controller.h"
#include "home/home/score_ui.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/base/application.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/core/assets.h"
#include "platform/core/reflect.h"
#include "platform/interface/ui_graphics.h"
#include "platform/interface/ui_widgets.h"
#include "platform/rendering/sprite.h"
#include "platform/services/ad_service.h"
#include "shell/event_controller.h"
#include "shell/shell_fixture.h"
#include "support/screen_shapes.h"
#include "translate/locale_text.h"

namespace zg::testing {
namespace {

using _02_Scripts::GameManager::ScoreManager;
using _02_Scripts::GameManager::Model::entities::CollectablesData;
using _02_Scripts::GameManager::Model::entities::Tables::SectionStorage;
using _02_Scripts::GameManager::Model::entities::Tables::Data::LevelData;
using _02_Scripts::GameManager::Model::entities::Tables::Data::SectionData;
using _10_Modules::Translate::LocaleText;
using engine::GameObject;
using engine::PlayerPrefs;

// A stored level: index, finished, stars, best progress.
struct StoredLevel {
  // Counted from zero, while cards are numbered from one: index 4 is "Level Card 5". With the
  // other defaults, {0} alone would be an open level that was never finished.
  int index = 0;
  bool finished = false;
  std::vector<int> stars{0, 0, 0};
  int bestProgress = 0;
  bool available = true;
};

// The first object with the name wins, in the scene's own order, and empty slots are skipped.
// Inactive objects are found too, so a result says nothing about visibility. The scene keeps
// ownership of what is returned.
GameObject* FindIn(engine::Scene& scene, const std::string& name) {
  for (const auto& object : scene.objects()) {
    if (object && object->name() == name) return object.get();
  }
  return nullptr;
}

class HomeTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    engine::Application::SetHeadless(true);
    LocaleText::setLang("en");
    // The real home scene, and a stand-in for the first level of Brazil.
    engine::SceneManager::UnregisterScene("country");
    engine::SceneManager::RegisterScene(
        "Brazil_Pre_01", [](engine::Scene& scene) { GameObject::Create("Brazil_Pre_01", scene); });
    PlayerPrefs::SetInt("tutorialComplete", 1);
    PlayerPrefs::SetString("lang", "en");
  }
  // The ad result, the extra scene, the language and the headless switch are set through static
  // calls and do not belong to this fixture object. Without these lines they would carry over into
  // the next test.
  void TearDown() override {
    engine::AdService::SetFixedResult(std::nullopt);
    engine::SceneManager::UnregisterScene("Brazil_Pre_01");
    LocaleText::setLang("en");
    engine::Application::SetHeadless(false);
    ShellTest::TearDown();
  }

  // A fresh run on a new data folder, for the rows of a table.
  void Restart() {
    // The test framework already calls SetUp before the body and TearDown after it, so this pair
    // stays balanced: the first row discards the initial run and each later row discards the one
    // before. Records must be stored after this call, because they go to the new folder. The home
    // pointer is not cleared and is only good again after OpenHome.
    TearDown();
    SetUp();
  }

  // An existing file is replaced. The stream is a temporary, so the text is flushed and the file
  // closed by the end of the statement, before the game can read it.
  static void WriteFile(const std::string& name, const std::string& text) {
    std::ofstream(engine::DataFolder::File(name)) << text;
  }
  // The section file of a country's home with the given level records.
  static void StoreLevels(int country, const std::vector<StoredLevel>& levels) {
    // The country appears both in the file name and in the record, and the two have to agree:
    // country 2 gives "2_0_v6_sections.json" with idCountry 2 and section 0. The whole file is
    // written anew, so levels left out of the list have no record at all.
    SectionStorage storage;
    SectionData section;
    section.idCountry = country;
    section.idSection = 0;
    section.availabe = true;
    for (const auto& level : levels) {
      LevelData data;
      data.idLevel = level.index;
      data.available = level.available;
      data.finished = level.finished;
      data.stars = level.stars;
      data.bestProgress = level.bestProgress;
      data.bestTime = -1;
      section.levels.push_back(data);
    }
    storage.sections.push_back(section);
    WriteFile(std::to_string(country) + "_0_v6_sections.json", engine::JsonRecord::ToJson(storage));
  }
  // The paw value is what the energy counter shows, and five of it counts as full. Tests that need
  // the countdown or the video button must pass less than five.
  static void StoreCollectables(int paw, int experience, int bones = 10) {
    CollectablesData data;
    data.stamina = 100;
    data.bones = bones;
    data.coins = 10;
    data.paw = paw;
    data.magnet = 5;
    data.experience = experience;
    WriteFile("v6_collectables.json", engine::JsonRecord::ToJson(data));
  }
  // The player stands in country, which is open (a user record in a locked one is refused).
  static void StoreCountry(int country) {
    // Brazil, id 1, stays open whichever country is chosen. StoreCountry(2) writes ids 0, 1 and 2
    // as false, true, true; StoreCountry(0) writes true, true, false.
    WriteFile("v6_user.json",
              "{\"countryIndex\":" + std::to_string(country) + ",\"homeIndex\":0,\"name\":\"ZG\"}");
    std::string countries = R"({"countries":[)";
    for (int id = 0; id < 3; ++id) {
      countries += std::string(id > 0 ? "," : "") + R"({"idCountry":)" + std::to_string(id) +
                   R"(,"available":)" + (id == country || id == 1 ? "true" : "false") +
                   R"(,"homesAvailables":[0]})";
    }
    WriteFile("v6_countries.json", countries + "]}");
  }

  // Start-up from the start scene file through to the home.
  void OpenHome() {
    // Stored files have to be in place before this call, since the game reads them while starting.
    // The helper returns void because the ASSERT macros leave with a plain return, which ends this
    // helper and not the test that called it.
    ASSERT_TRUE(engine::SceneManager::LoadSceneAsync("Start"));
    Settle(40);
    gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    ASSERT_EQ(ActiveScene(), "country");
    home = FindObject("Home")->GetComponent<HomeManager>();
    ASSERT_NE(home, nullptr);
  }

  // Loaded scenes are searched first and the persistent scene last, so an object of the current
  // screen wins over a persistent one with the same name.
  GameObject* FindObject(const std::string& name) const {
    for (const auto& scene : engine->scenes()) {
      if (GameObject* found = FindIn(*scene, name)) return found;
    }
    return FindIn(engine->persistentScene(), name);
  }
  // Null means there is no such card, which is how Statuses finds the end of the path.
  LevelButton* Card(int number) const {
    GameObject* object = FindObject("Level Card " + std::to_string(number));
    return object == nullptr ? nullptr : object->GetComponent<LevelButton>();
  }
  // The whole chain of parents counts, so an object that is on inside a closed panel is not shown.
  // A name that does not exist also gives false, so a misspelt name would satisfy an EXPECT_FALSE.
  bool Shown(const std::string& name) const {
    GameObject* object = FindObject(name);
    return object != nullptr && object->activeInHierarchy();
  }
  std::string Label(const std::string& name) const {
    GameObject* object = FindObject(name);
    auto* text = object == nullptr ? nullptr : object->GetComponent<engine::Text>();
    return text == nullptr ? "<none>" : text->text;
  }
  // The press goes straight to the button component, with no screen position involved; whether a
  // button can be reached on screen is the concern of the screen shape test. One frame follows, so
  // a check right after a tap sees the state before longer fades or scene changes are done.
  void Tap(const std::string& name) {
    GameObject* object = FindObject(name);
    ASSERT_NE(object, nullptr) << name;
    auto* button = object->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << name;
    button->Press();
    Step();
  }
  // Tap to play, then the panel's fade.
  void LeaveTapToPlay() {
    Tap("Tap To Play Button");
    Settle(15);
  }
  // The lambda writes into a local by reference, so this relies on GetScore calling it before
  // returning.
  CollectablesData Collectables() const {
    CollectablesData out;
    ScoreManager::Instance()->GetScore([&out](const CollectablesData& data) { out = data; });
    return out;
  }
  // A part of a card by its path inside the card ("Level Card" is the card itself).
  GameObject* Part(int number, const std::string& path) const {
    // Going through the card first matters because each card has parts with the same names, such
    // as "Glow", and a search by name alone would return the first card's. Null covers both a
    // missing card and a missing path.
    GameObject* card = FindObject("Level Card " + std::to_string(number));
    if (card == nullptr) return nullptr;
    if (path == "Level Card") return card;
    engine::Transform* found = card->transform().Find(path);
    return found == nullptr ? nullptr : &found->gameObject();
  }
  // Counting stops at the first missing number, so the length is the number of cards only while
  // they are numbered from 1 without gaps.
  std::vector<std::string> Statuses() const {
    std::vector<std::string> out;
    for (int n = 1; Card(n) != nullptr; ++n) out.push_back(Card(n)->status);
    return out;
  }

  // Filled by OpenHome and not owned here. It belongs to the home scene that was open then, so it
  // must not be used after a restart or after leaving for another scene.
  HomeManager* home = nullptr;
};

// No file is stored, so this checks the state the game creates by itself. A new save has level 1
// open, unlike the first row of the card table below, where a stored record that is not available
// leaves the whole path inactive.
TEST_F(HomeTest, NewPlayerLandsAtTheBrazilianHomeInPreGameWithTheFirstCardGlowing) {
  OpenHome();
  EXPECT_EQ(gm->GetState(), Gamestate::PREGAME);
  EXPECT_TRUE(Shown("Tap To Play"));
  EXPECT_EQ(home->currentCountry.id, 1);
  EXPECT_EQ(FindObject("Background")->GetComponent<engine::Image>()->sprite,
            "HomeBackgroundBrazil");
  ASSERT_EQ(home->pathLevels().size(), 10u);

  std::vector<std::string> expected(10, "inactive");
  expected[0] = "active";
  EXPECT_EQ(Statuses(), expected);
  EXPECT_TRUE(Card(1)->isFinal());
  EXPECT_TRUE(Part(1, "Glow")->activeInHierarchy());
  EXPECT_FALSE(Part(2, "Glow")->activeInHierarchy());
  EXPECT_TRUE(Part(1, "Level Card")->GetComponent<engine::Animator>()->enabled());
  EXPECT_EQ(Part(1, "Active Look/Progress")->GetComponent<engine::Text>()->text, "0 %");
  EXPECT_TRUE(Part(2, "Inactive Look")->activeInHierarchy());
  EXPECT_FALSE(Shown("Camp Button Panel")) << "level 4 cannot be played yet";

  // Counters: five energy is full, so no countdown and no video button.
  EXPECT_EQ(Label("Energy Label"), "5");
  EXPECT_EQ(Label("Energy Time Label"), "FULL");
  EXPECT_FALSE(Shown("Energy Video Button"));
  EXPECT_EQ(Label("Gems Label"), "10");
  EXPECT_EQ(Label("Bones Label"), "10");

  // The menu music gave way to the country's, which waits for the panel to go.
  auto* sound = SoundManager::Instance();
  ASSERT_TRUE(sound->mainSoundSource);
  EXPECT_FALSE(sound->mainSoundSource->isPlaying());
  auto* music = FindObject("Country Music")->GetComponent<engine::AudioSource>();
  ASSERT_TRUE(music->clip);
  EXPECT_EQ(music->clip->name(), "MusicBrazil");
  EXPECT_FALSE(music->isPlaying());

  // The ambience starts four seconds after the panel appeared.
  auto* ambience = FindObject("Ambience")->GetComponent<engine::AudioSource>();
  // Checking for silence first shows that the start is really delayed; without it, an ambience
  // that began at once would pass too.
  EXPECT_FALSE(ambience->isPlaying());
  Settle(125);
  EXPECT_TRUE(ambience->isPlaying());

  // Leaving the panel swaps the sounds: the ambience that was just heard stops and the country's
  // music, loaded but silent until now, begins.
  LeaveTapToPlay();
  EXPECT_EQ(gm->GetState(), Gamestate::HOME);
  EXPECT_FALSE(Shown("Tap To Play"));
  EXPECT_FALSE(ambience->isPlaying());
  EXPECT_TRUE(music->isPlaying());
}

// The start of the ambience is pending when the panel goes. The wait is longer than the 125 that
// was enough to hear it in the test above, so a start that was not cancelled would be caught here.
TEST_F(HomeTest, PlayPressedBeforeTheAmbienceStartsKeepsItSilent) {
  OpenHome();
  LeaveTapToPlay();
  Settle(150);
  EXPECT_FALSE(FindObject("Ambience")->GetComponent<engine::AudioSource>()->isPlaying());
}

TEST_F(HomeTest, CardsFollowTheStoredRecordsAndTheExperienceTable) {
  struct Case {
    const char* what;
    std::vector<StoredLevel> stored;
    int experience;
    // Mexico has four cards, so its rows end with an empty string to match the padding done in the
    // loop.
    std::vector<std::string> statuses;  // the first five cards
    int glowing;                        // card number, 0 for none
    bool camp;
    int country = 1;
  };
  // The two rows at 9999 and 10000 stand on either side of level 5's requirement, and those at 19
  // and 20 on either side of Mexico's second card. The camp shows for two separate reasons: level
  // 4 can be played, or a card is blocked. That is why Mexico's camp button goes away again once
  // 20 experience opens the card.
  const std::vector<Case> cases = {
      {"no available level and none finished",
       {{0, false, {0, 0, 0}, 0, false}},
       0,
       {"inactive", "inactive", "inactive", "inactive", "inactive"},
       0,
       false},
      {"level 2 finished opens level 3",
       {{0, true, {1, 1, 0}, 80}, {1, true, {1, 0, 0}, 50}},
       0,
       {"active", "active", "active", "inactive", "inactive"},
       3,
       false},
      {"level 5 needs 10000 experience",
       {{0, true}, {1, true}, {2, true}, {3, true}},
       9999,
       {"active", "active", "active", "active", "blocked"},
       0,
       true},
      {"10000 experience opens level 5",
       {{0, true}, {1, true}, {2, true}, {3, true}},
       10000,
       {"active", "active", "active", "active", "active"},
       5,
       true},
      {"an unfinished last level glows",
       {{0, true}, {1, false, {0, 0, 0}, 40}},
       0,
       {"active", "active", "inactive", "inactive", "inactive"},
       2,
       false},
      // The alert of a blocked card sends the player to the camp: the camp is there to visit.
      {"Mexico's second card needs 20 experience and shows the camp",
       {{0, true}},
       19,
       {"active", "blocked", "inactive", "inactive", ""},
       0,
       true,
       2},
      {"20 experience opens Mexico's second card",
       {{0, true}},
       20,
       {"active", "active", "inactive", "inactive", ""},
       2,
       false,
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The order matters: a new folder first, then the files in it, then the start that reads them.
    // Stored any earlier, the files would be in the folder of the previous row.
    Restart();
    StoreCountry(c.country);
    StoreLevels(c.country, c.stored);
    StoreCollectables(5, c.experience);
    OpenHome();
    std::vector<std::string> firstFive = Statuses();
    // The real count is taken before the list is cut or padded to five, so the loop below visits
    // all ten cards of Brazil and the four of Mexico.
    const int cards = static_cast<int>(firstFive.size());
    firstFive.resize(5);
    EXPECT_EQ(firstFive, c.statuses);
    // A glowing value of 0 matches no card because n starts at 1. The requirement label is read
    // with activeSelf, its own switch, so the answer does not depend on whether the inactive look
    // around it is on for that card.
    for (int n = 1; n <= cards; ++n) {
      EXPECT_EQ(Part(n, "Glow")->activeInHierarchy(), n == c.glowing) << "card " << n;
      // Only Mexico's levels ask for stars; "x 0" is not shown.
      EXPECT_EQ(Part(n, "Inactive Look/Required")->activeSelf(), c.country == 2 && n > 1)
          << "card " << n;
    }
    EXPECT_EQ(Shown("Camp Button Panel"), c.camp);
  }
}

TEST_F(HomeTest, CardsShowNumberStarsAndProgressAndTheNextLevelIsOpenedInTheSaveFile) {
  // Two finished levels are stored and three cards are checked: card 3 has no record, is opened by
  // level 2 and must show zeros.
  StoreLevels(1, {{0, true, {1, 1, 0}, 80}, {1, true, {1, 1, 1}, 100}});
  OpenHome();
  struct Expect {
    int card;
    std::string progress;
    std::vector<bool> stars;
  };
  for (const auto& e : std::vector<Expect>{{1, "80 %", {true, true, false}},
                                           {2, "100 %", {true, true, true}},
                                           {3, "0 %", {false, false, false}}}) {
    SCOPED_TRACE(e.card);
    EXPECT_EQ(Part(e.card, "Active Look/Number")->GetComponent<engine::Text>()->text,
              std::to_string(e.card));
    EXPECT_EQ(Part(e.card, "Active Look/Progress")->GetComponent<engine::Text>()->text, e.progress);
    for (int s = 0; s < 3; ++s) {
      // Each star sits inside a slot of its own, for example "Star 2 Slot/Star 2". The inner
      // object is the one that tells whether the star was earned.
      const std::string path = "Active Look/Stars Row/Star " + std::to_string(s + 1) +
                               " Slot/Star " + std::to_string(s + 1);
      EXPECT_EQ(Part(e.card, path)->activeInHierarchy(), e.stars[static_cast<std::size_t>(s)])
          << path;
    }
  }
  EXPECT_EQ(Part(4, "Inactive Look/Inactive Number")->GetComponent<engine::Text>()->text, "4");
  // The opened level is written to disk shortly after the home appears, so a few frames pass
  // before the file is read.
  Settle(2);
  std::ifstream file(engine::DataFolder::File("1_0_v6_sections.json"));
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Stored ids start at zero, so idLevel 2 is card 3. The search expects compact JSON with
  // "available" directly after "idLevel"; reordering the fields of LevelData would break it even
  // if the data were right.
  EXPECT_NE(text.find("{\"idLevel\":2,\"available\":true"), std::string::npos) << text;
  EXPECT_EQ(text.find("\"idLevel\":3"), std::string::npos) << "only the next level opens";
}

TEST_F(HomeTest, BlockedCardSaysHowMuchExperienceItNeedsAndStartsNothing) {
  StoreLevels(1, {{0, true}, {1, true}, {2, true}, {3, true}});
  // The player has 2500, yet the card and the alert name the full 10000 of the table and not the
  // 7500 still missing.
  StoreCollectables(5, 2500);
  OpenHome();
  LeaveTapToPlay();
  ASSERT_EQ(Card(5)->status, "blocked");
  EXPECT_EQ(Card(5)->experienceRequired(), 10000);
  EXPECT_TRUE(Part(5, "Blocked Look")->activeInHierarchy());
  Tap("Level Card 5");
  Settle(15);
  EXPECT_EQ(SoundManager::Instance()->lastEffect(), "Whoosh") << "the alert's sound";
  ASSERT_TRUE(Shown("Alert Panel"));
  const std::string alert = Label("Alert Description");
  EXPECT_NE(alert.find("10000 EXPERIENCE"), std::string::npos) << alert;
  // takeHeart marks an energy that is owed. It staying at 0 shows that the tap ended in the alert
  // before any cost was noted.
  EXPECT_EQ(PlayerPrefs::GetInt("takeHeart", 0), 0);
  EXPECT_EQ(ActiveScene(), "country");
}

TEST_F(HomeTest, ActiveCardWithEnergyStartsTheLevelBehindTheCurtainAndOwesOneEnergy) {
  OpenHome();
  LeaveTapToPlay();
  // The tap only notes the debt and closes the curtain; the scene changes behind it during the
  // wait that follows. The curtain therefore has to be checked before Settle.
  Tap("Level Card 1");
  EXPECT_EQ(PlayerPrefs::GetInt("takeHeart", 0), 1);
  EXPECT_TRUE(UIManager::Instance()->IsCurtainClosed());
  Settle(40);
  EXPECT_EQ(ActiveScene(), "Brazil_Pre_01");
  EXPECT_EQ(gm->GetState(), Gamestate::PLAYING);
  EXPECT_EQ(gm->getCurrentModeGame(), ModeGame::Story);
  EXPECT_EQ(Collectables().paw, 5) << "the energy is charged when the level ends, not here";
  // The next start charges an entry that was never settled.
  ScoreManager::Instance()->TakeAHeart();
  // Paying takes one from five and clears the mark, so the same entry cannot be charged twice.
  EXPECT_EQ(Collectables().paw, 4);
  EXPECT_EQ(PlayerPrefs::GetInt("takeHeart", 0), 0);
}

TEST_F(HomeTest, ALevelNotInTheGameYetIsRefusedWithAnAlertAndCostsNothing) {
  // Mexico's first level ("GravePath01-1") is open in the save file, and the game's assets are
  // the shipped ones without its scene file (a folder of links to them), as in a version that
  // lists a level it does not have yet.
  const std::filesystem::path shipped = engine::Assets::Root();
  // The process id keeps test runs going on at the same time out of each other's folder. Leftovers
  // under the same name are removed first, since creating a link that already exists fails.
  const std::filesystem::path assets =
      std::filesystem::temp_directory_path() / ("zg_home_assets_" + std::to_string(::getpid()));
  std::filesystem::remove_all(assets);
  std::filesystem::create_directories(assets / "scenes");
  // Everything but the scenes folder is linked whole. That folder is real and filled link by link
  // below, because a link to the whole folder would bring the excluded scene along.
  for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
    if (entry.path().filename() != "scenes") {
      std::filesystem::create_directory_symlink(entry.path(), assets / entry.path().filename());
    }
  }
  for (const auto& entry : std::filesystem::directory_iterator(shipped / "scenes")) {
    if (entry.path().filename() != "GravePath01-1.json") {
      std::filesystem::create_symlink(entry.path(), assets / "scenes" / entry.path().filename());
    }
  }
  engine::Assets::SetRoot(assets);
  // A guard object restores the root even when an ASSERT leaves the test early, and before
  // TearDown runs. The root is set back first, so it does not point to a deleted folder.
  // remove_all deletes the links and not the shipped files behind them, and the error code version
  // keeps the destructor from throwing over a failed removal.
  struct RestoreAssets {
    std::filesystem::path shipped, made;
    ~RestoreAssets() {
      engine::Assets::SetRoot(shipped);
      std::error_code ignored;
      std::filesystem::remove_all(made, ignored);
    }
  } restore{shipped, assets};
  StoreCountry(2);
  // The level is open but not finished, so its card is active and the tap gets as far as looking
  // for the scene. A blocked or inactive card would not test the refusal.
  StoreLevels(2, {{0, false}});
  OpenHome();
  LeaveTapToPlay();
  ASSERT_EQ(Card(1)->status, "active");
  engine::LogCapture log;
  Tap("Level Card 1");
  Settle(15);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "('GravePath01-1') is not in this version"));
  ASSERT_TRUE(Shown("Alert Panel"));
  EXPECT_NE(Label("Alert Description").find("more content will be added soon"), std::string::npos)
      << Label("Alert Description");
  // The refusal has to come before the start-up of a level: no curtain left closed over the home,
  // no energy owed and no change of scene.
  EXPECT_FALSE(UIManager::Instance()->IsCurtainClosed());
  EXPECT_EQ(PlayerPrefs::GetInt("takeHeart", 0), 0);
  EXPECT_EQ(ActiveScene(), "country");
}

TEST_F(HomeTest, WithoutEnergyTheVideoOfferAddsOneEnergyOnlyWhenWatched) {
  struct Case {
    engine::ShowResult result;
    int paw;
  };
  // Only a video watched to its end pays. From 0 energy, Finished gives 1, while Skipped and
  // Failed both leave 0.
  for (const auto& c : std::vector<Case>{{engine::ShowResult::Finished, 1},
                                         {engine::ShowResult::Skipped, 0},
                                         {engine::ShowResult::Failed, 0}}) {
    SCOPED_TRACE(std::string(engine::ShowResultName(c.result)));
    Restart();
    StoreCollectables(0, 0);
    engine::LogCapture log;
    OpenHome();
    LeaveTapToPlay();
    EXPECT_EQ(Label("Energy Label"), "0");
    EXPECT_TRUE(Shown("Energy Video Button"));
    // The countdown keeps running while the test does, so only its form, minutes and seconds up to
    // 59:59, can be checked.
    EXPECT_TRUE(std::regex_match(Label("Energy Time Label"), std::regex("[0-5][0-9]:[0-5][0-9]")))
        << Label("Energy Time Label");
    Tap("Level Card 1");
    Settle(15);
    ASSERT_TRUE(Shown("Confirm Panel"));
    EXPECT_EQ(Label("Confirm Description"), LocaleText::get("notEnoughHearts", "", true));
    EXPECT_EQ(Label("Confirm Label"), "WATCH AD");
    EXPECT_EQ(Label("Cancel Label"), "WAIT");
    EXPECT_EQ(PlayerPrefs::GetInt("takeHeart", 0), 0);
    // The result is fixed before the confirm tap because that tap is what asks for the video.
    // TearDown, also through Restart, clears it again.
    engine::AdService::SetFixedResult(c.result);
    Tap("Confirm Button");
    Settle(20);
    EXPECT_EQ(Collectables().paw, c.paw);
    EXPECT_EQ(Label("Energy Label"), std::to_string(c.paw)) << "the bar follows the change";
    EXPECT_EQ(ActiveScene(), "country");
  }
}

TEST_F(HomeTest, WaitingClosesTheOfferWithoutAVideo) {
  StoreCollectables(0, 0);
  OpenHome();
  LeaveTapToPlay();
  Tap("Level Card 1");
  Settle(15);
  // The offer was opened as in the test above, but no ad result is fixed here; the unchanged
  // energy at the end shows that waiting pays nothing.
  Tap("Cancel Button");
  Settle(20);
  EXPECT_FALSE(Shown("Confirm Panel"));
  EXPECT_EQ(Collectables().paw, 0);
}

TEST_F(HomeTest, CampButtonAppearsFromTheFourthLevelAndStopsCallingOnceVisited) {
  // Three finished levels open the fourth, and that alone brings the camp button, although level 4
  // has no stored record and was never played.
  StoreLevels(1, {{0, true}, {1, true}, {2, true}});
  OpenHome();
  ASSERT_TRUE(Shown("Camp Button Panel"));
  EXPECT_TRUE(FindObject("Camp Button Panel")->GetComponent<engine::Animator>()->enabled());
  EXPECT_EQ(PlayerPrefs::GetInt("hasCamp", 0), 0);
  LeaveTapToPlay();
  Tap("Camp Button");
  // The visit is noted at the tap itself, before the camp scene has loaded. hasCamp is a separate
  // mark: it is still 0 on the first home and is 1 once the player is back from the camp.
  EXPECT_EQ(PlayerPrefs::GetInt("campVisited", 0), 1);
  Settle(40);
  EXPECT_EQ(ActiveScene(), "MainLoop");
  EXPECT_EQ(gm->GetState(), Gamestate::HOME);

  // Back at the home the camp button is quiet and the next start opens the camp.
  gm->LoadCurrentHome(true);
  Settle(40);
  ASSERT_EQ(ActiveScene(), "country");
  EXPECT_FALSE(FindObject("Camp Button Panel")->GetComponent<engine::Animator>()->enabled());
  EXPECT_EQ(PlayerPrefs::GetInt("hasCamp", 0), 1);
  EXPECT_EQ(gm->GetState(), Gamestate::HOME);
  EXPECT_FALSE(Shown("Tap To Play")) << "a home reached through the curtain has no panel";
}

TEST_F(HomeTest, WorldMapButtonOpensTheMapRememberingTheCountry) {
  OpenHome();
  LeaveTapToPlay();
  Tap("World Map Button");
  Settle(40);
  EXPECT_EQ(ActiveScene(), "WorldMap");
  EXPECT_EQ(gm->GetState(), Gamestate::MAP);
  // The country is kept on leaving, so the map knows where to return to. A new player stands in
  // Brazil, hence 1.
  EXPECT_EQ(gm->GetBackCountry(), 1);
}

TEST_F(HomeTest, EachCountryDressesTheSharedSceneFromItsRecord) {
  struct Case {
    int country;
    const char* background;
    const char* music;
    std::size_t cards;
  };
  for (const auto& c : std::vector<Case>{{0, "HomeBackgroundChile", "MusicChile", 4},
                                         {1, "HomeBackgroundBrazil", "MusicBrazil", 10},
                                         {2, "HomeBackgroundMexico", "MusicMexico", 4}}) {
    SCOPED_TRACE(c.country);
    Restart();
    StoreCountry(c.country);
    // The capture begins before the start, so an error logged while the country's picture, music,
    // map or cards are being loaded fails the row even if the home still appears.
    engine::LogCapture log;
    OpenHome();
    EXPECT_EQ(home->currentCountry.id, c.country);
    EXPECT_EQ(FindObject("Background")->GetComponent<engine::Image>()->sprite, c.background);
    EXPECT_EQ(FindObject("Country Music")->GetComponent<engine::AudioSource>()->clip->name(),
              c.music);
    EXPECT_EQ(home->pathLevels().size(), c.cards);
    EXPECT_EQ(Card(1)->status, "active");
    for (const auto& line : log.Lines()) {
      EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
  }
}

TEST_F(HomeTest, ShortcutsOpenTheStoreAndTheEnergyVideo) {
  // Three is below the full five, which is needed for the energy video button to be shown at all.
  StoreCollectables(3, 0);
  OpenHome();
  LeaveTapToPlay();
  Tap("Market Button");
  EXPECT_EQ(SoundManager::Instance()->lastEffect(), "buttonNav");
  ASSERT_NE(UIManager::Instance()->market(), nullptr);
  EXPECT_TRUE(UIManager::Instance()->market()->activeSelf());
  // The store is closed again so that the second shortcut is tried from the plain home. That one
  // goes straight to the video, without the confirm panel of a card, and takes the energy from 3
  // to 4.
  UIManager::Instance()->HideMarket();

  engine::AdService::SetFixedResult(engine::ShowResult::Finished);
  ASSERT_TRUE(Shown("Energy Video Button"));
  Tap("Energy Video Button");
  Settle(3);
  EXPECT_EQ(Collectables().paw, 4);
  EXPECT_EQ(Label("Energy Label"), "4");
}

TEST_F(HomeTest, ConfirmPopupIsTitledForTheLevelAndReportsItsMoments) {
  OpenHome();
  auto* popups = FindObject("Home")->GetComponent<PopupManager>();
  ASSERT_NE(popups, nullptr);
  EXPECT_FALSE(Shown("Level Confirm Popup")) << "switched off when the home starts";
  std::vector<std::string> moments;
  // The level is given by its index from zero, so 2 is titled "Level 3". The callback collects the
  // moments in a list that is compared as a whole at the end, so a repeated, extra or misplaced
  // moment fails.
  popups->ShowConfirm(2, {}, [&moments](const std::string& m) { moments.push_back(m); });
  Settle(12);
  EXPECT_TRUE(Shown("Level Confirm Popup"));
  EXPECT_EQ(Label("Level Confirm Title"), "Level 3");
  EXPECT_EQ(Label("Level Confirm Play Label"), "Play");
  popups->lastStep();
  Settle(15);
  Tap("Level Confirm Play");
  Settle(15);
  EXPECT_EQ(moments, (std::vector<std::string>{"usePaw", "preClose", "accept"}));
  EXPECT_EQ(SoundManager::Instance()->lastEffect(), "buttonConfirm");
}

TEST(HomeCounters, CountsUseTheNumberStyleOfTheLanguage) {
  struct Case {
    int value;
    const char* lang;
    const char* shown;
  };
  // Spanish groups thousands with a point; English and "jp" use a comma. 999 shows that three
  // digits get no separator, and -1500 that the minus sign is kept and not counted as a digit.
  for (const auto& c : std::vector<Case>{{23000, "en", "23,000"},
                                         {23000, "es", "23.000"},
                                         {0, "en", "0"},
                                         {0, "es", "0"},
                                         {999, "en", "999"},
                                         {1234567, "jp", "1,234,567"},
                                         {-1500, "es", "-1.500"}}) {
    EXPECT_EQ(ScoreUI::FormatCount(c.value, c.lang), c.shown) << c.value << " " << c.lang;
  }
  using std::chrono::seconds;
  // 299 seconds are 4 minutes and 59 seconds. Both parts are padded to two digits, and a negative
  // time is held at zero.
  EXPECT_EQ(ScoreUI::FormatRefill(seconds(299)), "04:59");
  EXPECT_EQ(ScoreUI::FormatRefill(seconds(5)), "00:05");
  EXPECT_EQ(ScoreUI::FormatRefill(seconds(-20)), "00:00") << "a refill overdue shows no minus";
}

TEST_F(HomeTest, SpanishCountersFollowTheLanguageSwitch) {
  StoreCollectables(5, 0, 23000);
  OpenHome();
  EXPECT_EQ(Label("Bones Label"), "23,000");
  // The language is changed before the event is raised, because the counters rebuild their text
  // when they hear the event and must find the new language by then. Both a number and a word are
  // checked, since they are made in different ways.
  LocaleText::setLang("es");
  EventController raiser;
  raiser.Init(_02_Scripts::General::EventName::changeLanguage);
  raiser.HandleEvent(true);
  Step();
  EXPECT_EQ(Label("Bones Label"), "23.000");
  EXPECT_EQ(Label("Energy Time Label"), "LLENA");
}

// The home on every phone and tablet shape, with the first four levels won and the fifth to
// play: the tap-to-play panel, the counters and the buttons lie inside the screen and clear of
// each other, the map opens on the level to play and scrolls every card into view clear of the
// bars, the country's picture keeps its shape while it fills the screen (a round sun), and
// round shapes stay round.
TEST_F(HomeTest, TheHomeFitsEveryScreenShape) {
  // Kept outside the loop so that the same map is handed to the check on each screen, and not a
  // fresh one per shape.
  std::map<std::string, float> roundShapes;
  for (const ScreenShape& shape : ScreenShapes()) {
    SCOPED_TRACE(shape.name());
    Restart();
    // The shape is applied after Restart, which sets the engine up anew, and before OpenHome, so
    // the home is laid out for this screen from its first frame.
    ASSERT_TRUE(OpenScreen(*engine, shape));
    StoreLevels(1, {{0, true, {1, 1, 1}, 100},
                    {1, true, {1, 1, 0}, 100},
                    {2, true, {1, 0, 0}, 100},
                    {3, true, {1, 0, 0}, 100},
                    {4, false, {0, 0, 0}, 0}});
    // Far more than the 10000 that level 5 asks for; with less, card 5 would be blocked and would
    // not be the level to play.
    StoreCollectables(5, 200000);
    OpenHome();
    ExpectInsideAndApart(*engine, shape, {"Tap To Play Badge", "Tap To Play Label"});
    LeaveTapToPlay();
    const std::vector<std::string> bars = {"Counters", "Menu Button", "World Map Button",
                                           "Camp Button Panel", "Market Button"};
    ExpectInsideAndApart(*engine, shape, bars);
    ExpectShapesKept(*engine, shape, roundShapes);

    const engine::Rect screen{0, 0, static_cast<float>(shape.width),
                              static_cast<float>(shape.height)};
    // This must come before the loop below, which moves the map and would hide where it first
    // opened.
    EXPECT_TRUE(Inside(ScreenRectOf(*engine, "Level Card 5"), screen))
        << "the map opens on the level to play";
    ASSERT_TRUE(home->mapView);
    for (int n = 1; n <= 10; ++n) {
      const std::string card = "Level Card " + std::to_string(n);
      home->mapView->CenterOn(*FindObject(card)->GetComponent<engine::RectTransform>());
      // The list is copied afresh for each card, so the card just centred is compared with the
      // bars and not with cards scrolled to earlier.
      std::vector<std::string> names = bars;
      names.push_back(card);
      ExpectInsideAndApart(*engine, shape, names);
    }

    auto* background = FindObject("Background")->GetComponent<engine::Image>();
    const engine::SpritePtr picture = engine::Sprites::Get(background->sprite);
    const engine::Vector2 size{static_cast<float>(picture->pixels.width),
                               static_cast<float>(picture->pixels.height)};
    // This is the rectangle the picture really covers under its scale mode, which can differ from
    // that of its object. The proportions are compared on it, and the visible part of the map must
    // lie inside it, or a strip without picture would show at an edge. The map view is first cut
    // to the screen, since only that part is seen.
    const engine::Rect drawn =
        engine::SpriteRectIn(ScreenRectOf(*engine, "Background"), size, background->scaleMode);
    EXPECT_NEAR(drawn.width / drawn.height, size.x / size.y, 1e-3f)
        << "the picture, its sun and clouds keep their shape";
    EXPECT_TRUE(Inside(engine::Intersect(screen, ScreenRectOf(*engine, "Map View")), drawn))
        << "and fill the map's view";
  }
}

TEST(HomeCountryRecords, ACountryFileThatCannotBeUsedIsLoggedAndLeavesAnEmptyPresentation) {
  // One name has no country file and the other tries to step out of the folder of records; both
  // must end the same way.
  for (const std::string name : {"Atlantis", "../Brazil"}) {
    SCOPED_TRACE(name);
    engine::LogCapture log;
    CountrySO record;
    std::string err;
    // Reading succeeds even for an unusable name. The record keeps the name, its map reference
    // stays empty, and the problem is reported only through the log.
    ASSERT_TRUE(engine::JsonCodec<CountrySO>::Read(engine::Json(name), record, {}, err));
    EXPECT_EQ(record.name, name);
    EXPECT_FALSE(record.countryMap);
    // This has to be an ASSERT, because back() on an empty list is undefined.
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back().level, engine::LogLevel::Error);
    EXPECT_NE(log.Lines().back().text.find(name), std::string::npos);
  }
  CountrySO brazil;
  std::string err;
  // The same call with a valid name fills the record from the country's file, which shows that the
  // empty results above come from the names and not from the way of reading.
  ASSERT_TRUE(engine::JsonCodec<CountrySO>::Read(engine::Json("Brazil"), brazil, {}, err));
  EXPECT_EQ(brazil.id, 1);
  EXPECT_EQ(brazil.getCountryName(), "BRAZIL");
  EXPECT_EQ(brazil.countryMap.name, "HomeMapBrazil");
}

}  // namespace
}  // namespace zg::testing
