#include "home/world_map/world_selection_manager.h"

#include <algorithm>
#include <utility>

#include "home/world_map/globe_math.h"
#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"

namespace zg {

namespace {

using GM = _02_Scripts::GameManager::GameManager;
using _02_Scripts::GameManager::SoundManager;

void PlayNav() {
  if (auto* sound = SoundManager::Instance()) sound->PlayEffect("buttonNav");
}

}  // namespace

std::string WorldSelectionManager::BandName(int countryId) {
  switch (countryId) {
    case 1:
      return "Brasil";
    case 2:
      return "México";
    default:
      return "Chile";
  }
}

// ---------------------------------------------------------------------------------------------
// Setting up the map

void WorldSelectionManager::Awake() {
  GM* gm = GM::Instance();
  if (gm == nullptr) {
    // Only a scene opened on its own (the content check) has none; the game always has one.
    engine::Log::Warningf("[WorldSelectionManager] No game manager: '{}' is not set up",
                          gameObject().name());
    return;
  }
  dm = &gm->getStorage();
  dm->GetCountries(
      [this](const std::vector<CountryData>& countries) { OnCountriesLoaded(countries); });
}

void WorldSelectionManager::OnCountriesLoaded(const std::vector<CountryData>& countries) {
  std::vector<WorldPoint> found;
  for (const CountryData& country : countries) {
    auto marker = std::find_if(worldPoints.begin(), worldPoints.end(),
                               [&](const WorldPoint& wp) { return wp.id == country.idCountry; });
    if (marker == worldPoints.end()) continue;  // a stored country without a marker
    marker->countryData = country;
    marker->name = BandName(country.idCountry);
    found.push_back(*marker);
  }
  availableWorldPoints = std::move(found);
  GM* gm = GM::Instance();
  currCountry = gm->GetBackCountry();
  // The rest touches scene objects: it runs from the main-thread queue, and not at all once the
  // map has gone.
  engine::Ref<WorldSelectionManager> self(this);
  gm->AddMainAction([self] {
    if (self) self->FinishSetUp();
  });
}

void WorldSelectionManager::FinishSetUp() {
  if (countryHudCanvas) {
    countryHudCanvas->AddOnImageClickEvent([this] { OnCountryImageClicked(); });
  }
  if (worldPointerPosition && worldComponent) {
    surfaceRadious = glm::distance(worldPointerPosition->position(), worldComponent->position());
  } else {
    engine::Log::Errorf(
        "[WorldSelectionManager] '{}' needs worldComponent and worldPointerPosition: the pointer "
        "does not move",
        gameObject().name());
  }
  if (countryBandSelectionBehaviour) {
    countryBandSelectionBehaviour->InitialSet([this] { PreviousPoint(); }, [this] { NextPoint(); },
                                              [this] { OnCountryImageClicked(); });
  }
  setUp_ = true;
  GoToCountry(currCountry, false);
}

// ---------------------------------------------------------------------------------------------
// Showing a country and gliding to it

std::optional<WorldPoint> WorldSelectionManager::GetCountryByAvailableId(int id) const {
  for (const WorldPoint& wp : availableWorldPoints) {
    if (wp.id == id) return wp;
  }
  return std::nullopt;
}

void WorldSelectionManager::GoToCountry(int id, bool smoothTranslate) {
  movingToCountry = false;
  nextCountry.reset();
  std::optional<WorldPoint> wp = GetCountryByAvailableId(id);
  if (!wp) {
    engine::Log::Error("Point not found by id: " + std::to_string(id));
    return;
  }
  SetCountryHud(*wp);
  if (!worldComponent || !worldPointerPosition || !wp->point) return;

  const engine::Vector3 centre = worldComponent->position();
  const engine::Vector3 offset = wp->point->position() - centre;
  if (!(glm::length(offset) > 1e-6f)) {
    engine::Log::Errorf("[WorldSelectionManager] The marker of country {} is at the globe's centre",
                        id);
    return;
  }
  const engine::Vector3 direction = glm::normalize(offset);
  const engine::Vector3 targetPosition = centre + direction * surfaceRadious;
  const engine::Vector3 up = northPolePosition ? northPolePosition->position() - targetPosition
                                               : engine::Vector3{0.0f, 1.0f, 0.0f};
  const engine::Quaternion targetRotation = world_map::LookRotation(direction, up);

  if (!smoothTranslate) {
    worldPointerPosition->SetPositionAndRotation(targetPosition, targetRotation);
    return;
  }
  movingToCountry = true;
  nextCountry = NextCountry{targetPosition, targetRotation, *wp};
}

void WorldSelectionManager::SetCountryHud(const WorldPoint& wp) {
  if (countryBandSelectionBehaviour) {
    countryBandSelectionBehaviour->SetData(wp.name, wp.countryData.available);
  }
  if (countryHudCanvas) countryHudCanvas->SetTarget(wp.point.get(), wp.countryData.available);
}

void WorldSelectionManager::Update() {
  if (!movingToCountry || !nextCountry || !worldPointerPosition) return;
  const float f = engine::Time::deltaTime() * kGlideSpeed;
  engine::Transform& pointer = *worldPointerPosition;
  // The position turns about the globe's centre (the world's origin when it has none).
  const engine::Vector3 centre =
      worldComponent ? worldComponent->position() : engine::Vector3{0.0f};
  const engine::Quaternion rotation =
      world_map::SlerpRotation(pointer.rotation(), nextCountry->rotation, f);
  const engine::Vector3 position =
      centre +
      world_map::SlerpVector(pointer.position() - centre, nextCountry->position - centre, f);
  pointer.SetPositionAndRotation(position, rotation);
  if (glm::distance(position, nextCountry->position) < kGlideArrived) EndMovingToCountry();
}

void WorldSelectionManager::EndMovingToCountry() {
  if (nextCountry && worldPointerPosition) {
    worldPointerPosition->SetPositionAndRotation(nextCountry->position, nextCountry->rotation);
  }
  movingToCountry = false;
  nextCountry.reset();
}

// ---------------------------------------------------------------------------------------------
// Stepping, travelling and going back

void WorldSelectionManager::NextPoint() {
  const int last = static_cast<int>(worldPoints.size()) - 1;
  currCountry = currCountry >= last ? 0 : currCountry + 1;
  PlayNav();
  GoToCountry(currCountry, true);
}

void WorldSelectionManager::PreviousPoint() {
  const int last = static_cast<int>(worldPoints.size()) - 1;
  currCountry = currCountry <= 0 ? last : currCountry - 1;
  PlayNav();
  GoToCountry(currCountry, true);
}

void WorldSelectionManager::OnCountryImageClicked() {
  engine::Log::Debug("clicked3");
  // The card of a locked country never calls this (HudCanvas checks); the name in the band does
  // whatever the country's state: travelling to a locked country opens it (MoveToCountry).
  if (travelling_) return;
  if (_audioSource) {
    const auto index = static_cast<std::size_t>(currCountry);
    if (currCountry >= 0 && index < _effectSelectLevel.size() && _effectSelectLevel[index]) {
      _audioSource->clip = _effectSelectLevel[index];
      _audioSource->volume = currCountry == 2 ? 0.25f : 0.3f;
      _audioSource->Play();
    } else {
      engine::Log::Warningf("[WorldSelectionManager] No travel sound for country {} on '{}'",
                            currCountry, gameObject().name());
    }
  }
  TravelTo(currCountry);
}

void WorldSelectionManager::BackButtonPressed() {
  PlayNav();
  if (GM* gm = GM::Instance()) TravelTo(gm->GetBackCountry());
}

void WorldSelectionManager::TravelTo(int index) {
  if (travelling_) return;  // a travel is already under way: its home is being loaded
  GM* gm = GM::Instance();
  if (gm == nullptr) return;
  const int countries = static_cast<int>(gm->getStorage().GetCountriesDescription().size());
  if (index < 0 || index >= countries) {
    // The data facade would refuse it without an answer, and the map would wait for ever.
    engine::Log::Warningf("[WorldSelectionManager] There is no country {} to travel to", index);
    return;
  }
  travelling_ = true;
  gm->MoveToCountry(index);
}

ZG_REGISTER_COMPONENT(WorldSelectionManager);

}  // namespace zg
