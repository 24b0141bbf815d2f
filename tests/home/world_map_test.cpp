// The world map scene (assets/scenes/WorldMap.json) opened the way the home opens it, with the
// game manager's LoadWorld, through real frames: the stored countries on the markers, turning
// between them, the glide of the pointer, travelling, going back, the unlock button and the
// new-country notice.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/pref_keys.h"
#include "data/data_manager.h"
#include "home/world_map/country_band_selection_behaviour.h"
#include "home/world_map/desbloquearpais.h"
#include "home/world_map/feedback_new_country.h"
#include "home/world_map/globe_math.h"
#include "home/world_map/hud_canvas.h"
#include "home/world_map/world_selection_manager.h"
#include "platform/base/application.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/base/threads.h"
#include "platform/core/input.h"
#include "platform/core/scene.h"
#include "platform/interface/event_system.h"
#include "platform/interface/ui_graphics.h"
#include "platform/interface/ui_widgets.h"
#include "shell/shell_fixture.h"
#include "translate/locale_text.h"

namespace zg::testing {
namespace {

using _02_Scripts::GameManager::DataManager;
using _10_Modules::Translate::LocaleText;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using engine::Vector3;

// Country ids of the world: 0 Chile, 1 Brazil (open on a first start), 2 Mexico.
constexpr int kChile = 0;
constexpr int kBrazil = 1;
constexpr int kMexico = 2;

class WorldMapTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    engine::Application::SetHeadless(true);
    LocaleText::setLang("en");
    engine::SceneManager::UnregisterScene("WorldMap");  // the real scene file
    GameManager::SetDevelopmentScene("Level");
    StartAndSettle();
    ASSERT_EQ(ActiveScene(), "Level");
  }
  void TearDown() override {
    engine::Application::SetHeadless(false);
    ShellTest::TearDown();
  }

  // Opens the map from the home of country `from`, as the home's travel button does, and lets
  // it set itself up.
  void OpenMap(int from) {
    gm->LoadWorld(from);
    Settle(40);
    ASSERT_EQ(ActiveScene(), "WorldMap");
    GameObject* object = GameObject::Find("World Map");
    ASSERT_NE(object, nullptr);
    map = object->GetComponent<WorldSelectionManager>();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->isSetUp());
    band = map->countryBandSelectionBehaviour.get();
    card = map->countryHudCanvas.get();
    ASSERT_NE(band, nullptr);
    ASSERT_NE(card, nullptr);
  }

  static std::vector<DataManager::CountryData> StoredCountries() {
    std::vector<DataManager::CountryData> countries;
    DataManager::Instance().GetCountries(
        [&](std::vector<DataManager::CountryData> list) { countries = std::move(list); });
    return countries;
  }
  static bool StoredAvailable(int id) {
    for (const auto& c : StoredCountries()) {
      if (c.idCountry == id) return c.available;
    }
    return false;
  }
  static void Unlock(int id) {
    DataManager::Instance().UnlockCountry(id, [] {});
    engine::WorkerThreads::JoinAll();
  }

  void Press(const std::string& name) {
    GameObject* object = GameObject::Find(name);
    ASSERT_NE(object, nullptr) << name;
    auto* button = object->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << name;
    button->Press();
    Step();
  }
  // Frames until the glide is over (at most ten seconds).
  void Glide() {
    for (int i = 0; i < 300 && map->movingToCountry; ++i) Step();
    ASSERT_FALSE(map->movingToCountry);
  }

  engine::Transform& Pointer() const { return *map->worldPointerPosition; }
  engine::Transform& Marker(int id) const {
    for (const auto& wp : map->worldPoints) {
      if (wp.id == id) return *wp.point;
    }
    ADD_FAILURE() << "no marker " << id;
    return *map->worldPointerPosition;
  }
  // Where the pointer rests over country id.
  Vector3 RestingPlace(int id) const {
    const Vector3 centre = map->worldComponent->position();
    return centre + glm::normalize(Marker(id).position() - centre) * map->surfaceRadius();
  }
  std::string BandShows() const {
    return band->enabledText->enabled() ? band->enabledText->text
                                        : "locked " + band->disabledText->text;
  }

  WorldSelectionManager* map = nullptr;
  CountryBandSelectionBehaviour* band = nullptr;
  HudCanvas* card = nullptr;
};

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
  EXPECT_LT(glm::distance(a, b), tolerance)
      << "(" << a.x << ", " << a.y << ", " << a.z << ") against (" << b.x << ", " << b.y << ", "
      << b.z << ")";
}

TEST_F(WorldMapTest, SetUpPutsTheStoredCountriesOnTheMarkersAndShowsTheCountryLeft) {
  LogCapture log;
  OpenMap(kBrazil);
  EXPECT_TRUE(log.Contains(LogLevel::Debug, "added event click"));

  ASSERT_EQ(map->availableWorldPoints.size(), 3u);
  const std::vector<std::string> names = {"Chile", "Brasil", "México"};
  for (int id = 0; id < 3; ++id) {
    SCOPED_TRACE(id);
    const auto wp = map->GetCountryByAvailableId(id);
    ASSERT_TRUE(wp.has_value());
    EXPECT_EQ(wp->name, names[static_cast<std::size_t>(id)]);
    EXPECT_EQ(wp->countryData.idCountry, id);
    EXPECT_EQ(wp->countryData.available, id == kBrazil) << "only Brazil is open at first";
  }
  EXPECT_FALSE(map->GetCountryByAvailableId(3).has_value());

  EXPECT_EQ(map->currCountry, kBrazil);
  EXPECT_FLOAT_EQ(map->surfaceRadius(), 6.0f) << "the pointer's distance in the scene";
  EXPECT_EQ(BandShows(), "Brasil");
  EXPECT_FALSE(band->disabledBackgroundImage->enabled());
  EXPECT_TRUE(card->available);
  EXPECT_TRUE(card->modalTextAvailable->enabled());
  EXPECT_FALSE(card->modalTextUnavailable->enabled());
  EXPECT_EQ(card->modalTextAvailable->text, "Play");
  EXPECT_EQ(card->transform().parent(), Marker(kBrazil).Find("HudPoint"));
  ExpectNear(card->transform().localPosition(), Vector3{0.0f});

  // Placed at once (no glide), looking out from the globe, its up towards the north pole.
  EXPECT_FALSE(map->movingToCountry);
  ExpectNear(Pointer().position(), RestingPlace(kBrazil));
  const Vector3 outward = glm::normalize(RestingPlace(kBrazil) - map->worldComponent->position());
  ExpectNear(Pointer().forward(), outward);
  const Vector3 towardsPole = map->northPolePosition->position() - Pointer().position();
  EXPECT_NEAR(glm::dot(Pointer().up(), Pointer().forward()), 0.0f, 1e-4f);
  EXPECT_GT(glm::dot(Pointer().up(), towardsPole), 0.0f);
  EXPECT_NEAR(glm::dot(Pointer().right(), towardsPole), 0.0f, 1e-3f)
      << "up lies in the plane of the outward direction and the pole";
}

TEST_F(WorldMapTest, LockedCountryShowsTheLockedBandAndTheBlockedCard) {
  OpenMap(kMexico);
  EXPECT_EQ(BandShows(), "locked México");
  EXPECT_TRUE(band->disabledBackgroundImage->enabled());
  EXPECT_FALSE(band->enabledBackgroundImage->enabled());
  EXPECT_FALSE(card->available);
  EXPECT_TRUE(card->modalTextUnavailable->enabled());
  EXPECT_TRUE(card->modalImageUnavailable->enabled());
  EXPECT_FALSE(card->modalImageAvailable->enabled());
  EXPECT_EQ(card->modalTextUnavailable->text, "Blocked");
  EXPECT_EQ(card->transform().parent(), Marker(kMexico).Find("HudPoint"));
}

// The card in both languages, and what it says under a locked country for each kind of device.
TEST_F(WorldMapTest, TheCardSpeaksThePlayersLanguageAndSaysHowALockedCountryOpens) {
  using engine::InputDevice;
  const struct {
    const char* lang;
    int country;
    InputDevice device;
    const char* label;
    const char* hint;  // nullptr: no hint shown
  } cases[] = {
      {"es", kBrazil, InputDevice::Touch, "Jugar", nullptr},
      {"es", kMexico, InputDevice::Touch, "Bloqueado",
       "Toca el nombre de abajo para abrir este país"},
      {"es", kMexico, InputDevice::Keyboard, "Bloqueado",
       "Haz clic en el nombre de abajo para abrir este país"},
      {"en", kBrazil, InputDevice::Keyboard, "Play", nullptr},
      {"en", kMexico, InputDevice::Touch, "Blocked", "Tap the name below to open this country"},
      {"en", kMexico, InputDevice::Controller, "Blocked",
       "Click the name below to open this country"},
  };
  OpenMap(kChile);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + " " + c.label + " " + (c.hint ? c.hint : "-"));
    LocaleText::setLang(c.lang);
    do {
      map->NextPoint();  // the card takes the country's texts as the pointer sets off
    } while (map->currCountry != c.country);
    Step();
    engine->input().SetLastDevice(c.device);
    Step();  // the hint follows the device at the next frame
    engine::Text* label =
        c.country == kBrazil ? card->modalTextAvailable.get() : card->modalTextUnavailable.get();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->enabled());
    EXPECT_EQ(label->text, c.label);
    ASSERT_NE(card->modalHintUnavailable.get(), nullptr) << "the scene's hint";
    EXPECT_EQ(card->modalHintUnavailable->enabled(), c.hint != nullptr);
    ASSERT_NE(card->modalHintBackground.get(), nullptr);
    EXPECT_EQ(card->modalHintBackground->enabled(), c.hint != nullptr);
    if (c.hint != nullptr) {
      EXPECT_EQ(card->modalHintUnavailable->text, c.hint);
    }
    engine->input().SetLastDevice(InputDevice::Touch);
  }
}

TEST_F(WorldMapTest, ArrowsTurnThroughEveryMarkerAndWrapAtBothEnds) {
  OpenMap(kBrazil);
  struct Step {
    const char* button;
    int shows;
    const char* band;
  };
  const std::vector<Step> steps = {
      {"Next Country Button", kMexico, "locked México"},
      {"Next Country Button", kChile, "locked Chile"},  // past the last: the first
      {"Next Country Button", kBrazil, "Brasil"},
      {"Previous Country Button", kChile, "locked Chile"},
      {"Previous Country Button", kMexico, "locked México"},  // before the first: the last
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.button) + " to " + s.band);
    SoundManager::Instance()->PlayEffect("bark");
    Press(s.button);
    EXPECT_EQ(SoundManager::Instance()->lastEffect(), "buttonNav");
    EXPECT_EQ(map->currCountry, s.shows);
    EXPECT_EQ(BandShows(), s.band);
    EXPECT_EQ(card->transform().parent(), Marker(s.shows).Find("HudPoint"));
    EXPECT_TRUE(map->movingToCountry);
    Glide();
    ExpectNear(Pointer().position(), RestingPlace(s.shows));
  }
}

TEST_F(WorldMapTest, GlideEasesInAndEndsExactlyOnTheTarget) {
  OpenMap(kBrazil);
  map->NextPoint();
  ASSERT_TRUE(map->nextCountryTarget().has_value());
  const Vector3 target = map->nextCountryTarget()->position;
  const engine::Quaternion targetRotation = map->nextCountryTarget()->rotation;
  EXPECT_EQ(map->nextCountryTarget()->pointInWorld.id, kMexico);
  ExpectNear(target, RestingPlace(kMexico));

  const Vector3 centre = map->worldComponent->position();
  auto angleLeft = [&] {
    return std::acos(std::clamp(
        glm::dot(glm::normalize(Pointer().position() - centre), glm::normalize(target - centre)),
        -1.0f, 1.0f));
  };
  // Each frame covers 1.2 × frame time of the remaining way, and keeps to the surface radius.
  float before = angleLeft();
  for (int frame = 0; frame < 3; ++frame) {
    Step();
    const float after = angleLeft();
    EXPECT_NEAR(after / before, 1.0f - 1.2f / 30.0f, 2e-3f);
    EXPECT_NEAR(glm::distance(Pointer().position(), centre), map->surfaceRadius(), 1e-3f);
    before = after;
  }

  // A step during a glide starts a new one from wherever the pointer is.
  const Vector3 halfway = Pointer().position();
  map->PreviousPoint();
  EXPECT_EQ(map->currCountry, kBrazil);
  ExpectNear(Pointer().position(), halfway);
  map->NextPoint();
  Glide();
  EXPECT_EQ(Pointer().position(), target) << "put exactly on the target";
  EXPECT_EQ(Pointer().rotation(), targetRotation);
  EXPECT_FALSE(map->nextCountryTarget().has_value());
}

TEST_F(WorldMapTest, TravelToAnAvailableCountryMakesItCurrentAndLoadsItsHome) {
  struct Case {
    int country;
    float volume;
    const char* clip;
  };
  for (const Case c : {Case{kMexico, 0.25f, "button3"}, Case{kChile, 0.3f, "buttonSelectLevel"}}) {
    SCOPED_TRACE(c.country);
    Unlock(c.country);
    OpenMap(kBrazil);
    while (map->currCountry != c.country) map->NextPoint();
    Glide();
    ASSERT_TRUE(card->available);
    LogCapture log;
    const int homes = builds["country"];
    Press("Country Card Play");
    EXPECT_TRUE(log.Contains(LogLevel::Debug, "clicked2"));
    EXPECT_TRUE(log.Contains(LogLevel::Debug, "clicked3"));
    ASSERT_TRUE(map->_audioSource);
    ASSERT_TRUE(map->_audioSource->clip);
    EXPECT_EQ(map->_audioSource->clip->name(), c.clip);
    EXPECT_FLOAT_EQ(map->_audioSource->volume, c.volume);
    Settle(40);
    EXPECT_EQ(ActiveScene(), "country");
    EXPECT_EQ(builds["country"], homes + 1);
    EXPECT_EQ(gm->GetState(), Gamestate::HOME);
    EXPECT_EQ(DataManager::Instance().GetUserData().countryIndex, c.country);
    EXPECT_EQ(DataManager::Instance().GetCurrentCountry().idCountry, c.country);
  }
}

TEST_F(WorldMapTest, NameInTheBandTravelsToTheAvailableCountryOnShow) {
  OpenMap(kMexico);
  map->NextPoint();  // Chile, locked
  map->PreviousPoint();
  map->PreviousPoint();  // Brazil
  Press("Country Name Button");
  Settle(40);
  EXPECT_EQ(ActiveScene(), "country");
  EXPECT_EQ(DataManager::Instance().GetUserData().countryIndex, kBrazil);
}

TEST_F(WorldMapTest, LockedCountryIgnoresItsCardAndKeyButItsNameOpensItAndTravels) {
  OpenMap(kBrazil);
  map->NextPoint();  // Mexico, locked
  Glide();
  LogCapture log;
  Press("Country Card Blocked");
  EXPECT_FALSE(log.Contains("clicked2")) << "a locked card does nothing";
  engine->input().SetButton("Action", true);
  Step();
  engine->input().SetButton("Action", false);
  Settle(10);
  EXPECT_FALSE(log.Contains("clicked3")) << "Action taps the card: nothing either";
  EXPECT_EQ(ActiveScene(), "WorldMap");
  EXPECT_FALSE(StoredAvailable(kMexico));

  // The name in the band does not look at the country's state: Mexico is opened (its home 0
  // and that home's section 0) and becomes the current country.
  const int homes = builds["country"];
  Press("Country Name Button");
  EXPECT_TRUE(log.Contains(LogLevel::Debug, "clicked3"));
  EXPECT_EQ(map->_audioSource->clip->name(), "button3");
  Settle(40);
  EXPECT_EQ(ActiveScene(), "country");
  EXPECT_EQ(builds["country"], homes + 1);
  EXPECT_TRUE(StoredAvailable(kMexico));
  EXPECT_EQ(DataManager::Instance().GetUserData().countryIndex, kMexico);
  EXPECT_EQ(DataManager::Instance().GetCurrentHomeData().idCountry, kMexico);
  EXPECT_TRUE(std::filesystem::exists(engine::DataFolder::File("2_0_v6_sections.json")));
}

TEST_F(WorldMapTest, BackReturnsToTheCountryTheMapWasOpenedFromOnce) {
  Unlock(kMexico);
  DataManager::Instance().MoveToCountry(kMexico, [] {});
  engine::WorkerThreads::JoinAll();
  OpenMap(kMexico);
  map->NextPoint();  // Chile
  map->NextPoint();  // Brazil
  const int homes = builds["country"];
  SoundManager::Instance()->PlayEffect("bark");
  Press("Back Button");
  EXPECT_EQ(SoundManager::Instance()->lastEffect(), "buttonNav");
  Press("Back Button");        // a second press while the home loads changes nothing
  Press("Country Card Play");  // Brazil's card: no second travel either
  Settle(40);
  EXPECT_EQ(ActiveScene(), "country");
  EXPECT_EQ(builds["country"], homes + 1);
  EXPECT_EQ(DataManager::Instance().GetUserData().countryIndex, kMexico);
}

TEST_F(WorldMapTest, KeysAndPadTurnTravelAndGoBack) {
  OpenMap(kBrazil);
  auto axis = [&](float value) {
    engine->input().SetAxis("Horizontal", value);
    Step();
  };
  axis(1.0f);
  EXPECT_EQ(map->currCountry, kMexico);
  axis(1.0f);
  EXPECT_EQ(map->currCountry, kMexico) << "a held axis turns once";
  axis(0.0f);
  axis(-0.8f);
  EXPECT_EQ(map->currCountry, kBrazil);
  axis(0.0f);
  // The interface's arrow-key navigation selects a control; the map lets none of its own stay
  // selected, so Return does not press it as well.
  engine::EventSystem::SetSelected(
      GameObject::Find("Next Country Button")->GetComponent<engine::Button>());
  Step();
  EXPECT_EQ(engine::EventSystem::selected(), nullptr);

  engine->input().SetButton("Action", true);
  Step();
  engine->input().SetButton("Action", false);
  Settle(40);
  EXPECT_EQ(ActiveScene(), "country");
  EXPECT_EQ(DataManager::Instance().GetUserData().countryIndex, kBrazil);
}

TEST_F(WorldMapTest, MarkerWithoutStoredCountryLogsAndKeepsTheLastCountry) {
  OpenMap(kMexico);
  // A fourth marker the stored countries do not know.
  WorldPoint extra;
  extra.id = 3;
  extra.point = &Marker(kChile);
  map->worldPoints.push_back(extra);
  LogCapture log;
  map->NextPoint();
  EXPECT_EQ(map->currCountry, 3);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Point not found by id: 3"));
  EXPECT_EQ(BandShows(), "locked México");
  EXPECT_EQ(card->transform().parent(), Marker(kMexico).Find("HudPoint"));
  EXPECT_FALSE(map->movingToCountry);
  map->NextPoint();  // wraps to the first marker
  EXPECT_EQ(map->currCountry, kChile);
  EXPECT_EQ(BandShows(), "locked Chile");
}

TEST_F(WorldMapTest, UnlockButtonOpensItsCountryWithoutRefreshingTheMap) {
  OpenMap(kBrazil);
  map->NextPoint();  // Mexico
  GameObject* button = GameObject::Find("Unlock Country Button");
  ASSERT_EQ(button, nullptr) << "a development aid, off in the scene";
  GameObject* hidden = nullptr;
  for (const auto& object : engine::SceneManager::GetActiveScene()->objects()) {
    if (object && object->name() == "Unlock Country Button") hidden = object.get();
  }
  ASSERT_NE(hidden, nullptr);
  ASSERT_EQ(hidden->GetComponent<Desbloquearpais>()->pais, kMexico);
  hidden->SetActive(true);
  Step();
  Press("Unlock Country Button");
  EXPECT_TRUE(StoredAvailable(kMexico));
  EXPECT_FALSE(card->available) << "the card keeps what it showed";
  EXPECT_EQ(BandShows(), "locked México");
  EXPECT_EQ(ActiveScene(), "WorldMap");
  EXPECT_EQ(DataManager::Instance().GetUserData().countryIndex, kBrazil) << "no travel";

  // Back home, then the next opening shows it open.
  Press("Back Button");
  Settle(40);
  ASSERT_EQ(ActiveScene(), "country");
  OpenMap(kBrazil);
  EXPECT_TRUE(map->GetCountryByAvailableId(kMexico)->countryData.available);
}

// ---------------------------------------------------------------------------------------------
// The new-country notice, on an object of its own in the map.

class NewCountryNoticeTest : public WorldMapTest {
 protected:
  void SetUp() override {
    WorldMapTest::SetUp();
    ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
  }
  // A notice made now; it starts at the next frame.
  FeedbackNewCountry* Notice(const std::string& nameMessage, const std::string& name) {
    GameObject* object = GameObject::Create("Notice");
    badge = GameObject::Create("Badge");
    auto* notice = object->AddComponent<FeedbackNewCountry>();
    notice->nameMessage = nameMessage;
    notice->name = name;
    notice->ImageFeedback = badge;
    Step();
    return notice;
  }
  bool AlertShown() const {
    return ui->alertDialog() != nullptr && ui->alertDialog()->activeSelf();
  }
  void CloseAlert() {
    for (int i = 0; i < 30 && AlertShown(); ++i) {
      if (GameObject* accept = GameObject::Find("Alert Accept Button")) {
        accept->GetComponent<engine::Button>()->Press();
      }
      Step();
    }
  }

  UIManager* ui = nullptr;
  GameObject* badge = nullptr;
};

TEST_F(NewCountryNoticeTest, AlertIsShownOncePerNoticeAndTheBadgeFollowsTheMessage) {
  struct Case {
    const char* message;
    const char* nameMessage;
    const char* name;
    bool alert;
    bool badge;
    const char* messageAfter;
  };
  const std::vector<Case> cases = {
      // Announces this country: the alert once, the message cleared by the matching name.
      {"unlockMexico", "unlockMexico", "UNLOCKMEXICO", true, true, ""},
      // The same announcement again: already seen, but the badge still shows.
      {"unlockMexico", "unlockMexico", "México", false, true, "unlockMexico"},
      // Another country's unlock message: no alert, the badge, the message kept.
      {"unlockChile", "unlockMexico", "México", false, true, "unlockChile"},
      // A message that is no unlock message, for this country's name: cleared, no badge.
      {"méxico", "unlockMexico", "México", false, false, ""},
      // No message at all never announces, even to a notice without nameMessage.
      {"", "", "", false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    PlayerPrefs::SetString(PrefKeys::MESSAGE, c.message);
    Notice(c.nameMessage, c.name);
    EXPECT_EQ(AlertShown(), c.alert);
    if (c.alert) {
      EXPECT_EQ(GameObject::Find("Alert Description")->GetComponent<engine::Text>()->text,
                "A NEW COUNTRY IS AVAILABLE! TAP THE WORLD ICON TO TRAVEL");
      EXPECT_EQ(GameObject::Find("Alert Accept Label")->GetComponent<engine::Text>()->text, "OK");
      EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::ShowedNewCountryKey(c.nameMessage), "false"),
                "true");
    }
    EXPECT_EQ(badge->activeSelf(), c.badge);
    EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::MESSAGE, "?"), c.messageAfter);
    CloseAlert();
    EXPECT_FALSE(AlertShown());
  }
}

}  // namespace
}  // namespace zg::testing
