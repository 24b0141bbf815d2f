// The world map: a globe with one marker per country and a pointer that hovers above the country
// on show. The band's arrows (and the arrow keys or a pad) glide the pointer from country to
// country; the band shows the country's name and the card on its marker says "Play" or
// "Blocked". Tapping the card of an available country, or the name in the band, travels there:
// the game manager makes the country current (opening it first when it is locked) and loads its
// home. The back button returns to the country the player came from
// (GameManager::GetBackCountry, remembered by GameManager::LoadWorld).
//
// Set-up runs at creation: the stored countries are matched to the markers by id, then the part
// that touches scene objects is queued on the game manager's main-thread queue.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/data_manager.h"
#include "data/world_entities.h"
#include "home/world_map/country_band_selection_behaviour.h"
#include "home/world_map/hud_canvas.h"
#include "home/world_map/world_point.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace zg {

class WorldSelectionManager : public engine::Component {
 public:
  using CountryData = WorldPoint::CountryData;

  // The glide covers this fraction of the remaining way per second of frame time.
  static constexpr float kGlideSpeed = 1.2f;
  // A glide ends when the pointer is this close to its target.
  static constexpr float kGlideArrived = 0.001f;

  int currCountry = 0;  // id of the country on show; also its position in worldPoints
  std::vector<WorldPoint> worldPoints;            // set in the scene: one per country marker
  std::vector<WorldPoint> availableWorldPoints;   // the markers with stored data, built at set-up
  engine::Ref<engine::Transform> worldComponent;  // the globe's centre
  engine::Ref<engine::Transform> worldPointerPosition;   // the pointer moved over the globe
  engine::Ref<engine::Transform> northPolePosition;      // above the north pole: the pointer's up
  engine::Ref<HudCanvas> countryHudCanvas;               // the country card
  std::vector<engine::AudioClipPtr> _effectSelectLevel;  // one per country id, on travelling
  engine::Ref<engine::AudioSource> _audioSource;         // optional: plays them
  engine::Ref<CountryBandSelectionBehaviour> countryBandSelectionBehaviour;
  bool movingToCountry = false;  // a glide is under way

  // The band's arrows.
  void NextPoint();
  void PreviousPoint();
  // The back button: returns to the country the map was opened from.
  void BackButtonPressed();
  // The first available marker with that id (none when no marker with stored data has it).
  std::optional<WorldPoint> GetCountryByAvailableId(int id) const;

  // The glide's target, for tests and tools.
  const std::optional<NextCountry>& nextCountryTarget() const { return nextCountry; }
  float surfaceRadius() const { return surfaceRadious; }
  // Whether the map is set up (the stored countries arrived and the scene part ran).
  bool isSetUp() const { return setUp_; }

  void Awake() override;
  void Update() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("currCountry", &WorldSelectionManager::currCountry);
    f.Field("worldPoints", &WorldSelectionManager::worldPoints);
    f.Field("availableWorldPoints", &WorldSelectionManager::availableWorldPoints);
    f.Field("worldComponent", &WorldSelectionManager::worldComponent);
    f.Field("worldPointerPosition", &WorldSelectionManager::worldPointerPosition);
    f.Field("northPolePosition", &WorldSelectionManager::northPolePosition);
    f.Field("countryHudCanvas", &WorldSelectionManager::countryHudCanvas);
    f.Field("_effectSelectLevel", &WorldSelectionManager::_effectSelectLevel);
    f.Field("_audioSource", &WorldSelectionManager::_audioSource);
    f.Field("countryBandSelectionBehaviour", &WorldSelectionManager::countryBandSelectionBehaviour);
    f.Field("movingToCountry", &WorldSelectionManager::movingToCountry);
    f.Method("NextPoint", &WorldSelectionManager::NextPoint);
    f.Method("PreviousPoint", &WorldSelectionManager::PreviousPoint);
    f.Method("BackButtonPressed", &WorldSelectionManager::BackButtonPressed);
  }

  // The name shown in the band for a country id (fixed, not translated).
  static std::string BandName(int countryId);

 private:
  void OnCountriesLoaded(const std::vector<CountryData>& countries);
  void FinishSetUp();
  void GoToCountry(int id, bool smoothTranslate);
  void SetCountryHud(const WorldPoint& wp);
  void EndMovingToCountry();
  void OnCountryImageClicked();
  // Hands index to the game manager's MoveToCountry once per map; later requests are ignored.
  void TravelTo(int index);

  std::optional<NextCountry> nextCountry;
  float surfaceRadious = 0.0f;
  std::map<int, _02_Scripts::GameManager::Model::entities::Country> countryDescriptionDict;
  _02_Scripts::GameManager::DataManager* dm = nullptr;
  bool setUp_ = false;
  bool travelling_ = false;
};

}  // namespace zg
