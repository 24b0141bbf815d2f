#include "home/home/home_manager.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "ads/ad_manager.h"
#include "common/global_settings.h"
#include "common/pref_keys.h"
#include "data/score_manager.h"
#include "home/home/card_state.h"
#include "home/home/level_button.h"
#include "platform/audio/audio_clip.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/scene_loader.h"
#include "shell/fade_in_out_controller.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"
#include "shell/ui_manager.h"
#include "translate/locale_text.h"

namespace zg {

using _02_Scripts::GameManager::DataManager;
using _02_Scripts::GameManager::GameManager;
using _02_Scripts::GameManager::GlobalSettings;
using _02_Scripts::GameManager::ScoreManager;
using _02_Scripts::GameManager::SoundManager;
using _02_Scripts::GameManager::UIManager;
using _10_Modules::Ads::AdManager;
using _10_Modules::Translate::LocaleText;
using engine::Log;
using engine::PlayerPrefs;

namespace {
constexpr const char* kPrefix = "[HomeManager] ";
}

// ---------------------------------------------------------------------------------------------
// Setting up

void HomeManager::Awake() {
  // 1.
  if (campButtonPanel) campButtonPanel->SetActive(false);
  auto* manager = GameManager::Instance();
  if (manager == nullptr) {
    // Only a scene opened on its own (the content check) has none; the game always has one.
    Log::Warning(std::string(kPrefix) + "No game manager: the home cannot be set up");
    return;
  }
  gameManager = manager;
  dm = &manager->getStorage();
  homeData = dm->GetCurrentHomeData();
  soundManager = SoundManager::Instance();
  // 2.
  bool found = false;
  for (const auto& entry : manager->getCountriesBehaviour()) {
    if (entry.id == homeData.idCountry) {
      currentCountry = entry.countryBehaviour;
      found = true;
      break;
    }
  }
  if (!found) {
    Log::Error(std::string(kPrefix) + "The game manager's country list has no entry for country " +
               std::to_string(homeData.idCountry) +
               "; the home shows no picture, music or level cards");
  }
  homeDescription = &dm->GetCurrentHomeDescription();
  // 3.
  DressForCountry();
  // 4.
  if (configButton && _menuManager) {
    _menuManager->SetShowMenuButton(configButton.get());
    _menuManager->gameObject().SetActive(true);
  }
  // 5.
  if (soundManager != nullptr) soundManager->MoveToChannel1();
  LayOutCards();
  // 6.
  engine::Ref<HomeManager> self(this);
  if (_travelButton) {
    _travelButton->onClick.AddListener([self] {
      if (self) self->Travel();
    });
  }
  if (_returnToCamp) {
    _returnToCamp->onClick.AddListener([self] {
      if (self) self->Camp();
    });
  }
  // 7.
  _adManager = gameObject().AddComponent<AdManager>();
  if (background && !currentCountry.background.empty()) {
    background->sprite = currentCountry.background;
  }
}

void HomeManager::DressForCountry() {
  if (!currentCountry.countryMap) {
    if (!currentCountry.name.empty()) {
      Log::Error(std::string(kPrefix) + "Country '" + currentCountry.name +
                 "' names no usable map template ('" + currentCountry.countryMap.name +
                 "'); the home shows no level cards");
    }
  } else if (!mapContainer) {
    Log::Error(std::string(kPrefix) + "No mapContainer is set on '" + gameObject().name() +
               "'; the home shows no level cards");
  } else if (engine::GameObject* map =
                 engine::Instantiate(currentCountry.countryMap, &mapContainer->transform())) {
    mapInstance_ = map;
    if (auto* countryMap = map->GetComponent<CountryMap>()) {
      _pathLevels = countryMap->_pathLevels;
    } else {
      Log::Error(std::string(kPrefix) + "The map template '" + currentCountry.countryMap.name +
                 "' has no CountryMap on its root; the home shows no level cards");
    }
  }
  engine::AudioClipPtr music;
  if (!currentCountry.music.empty()) music = engine::AudioClip::Load(currentCountry.music);
  if (countryAudioSource) countryAudioSource->clip = music;
  // The menu music of the sound manager would go on playing beside the country's: its source
  // takes the country's clip, which stops it (nothing plays it again while the home is shown).
  if (soundManager != nullptr) soundManager->SetMainClip(music);
}

// ---------------------------------------------------------------------------------------------
// The level cards

namespace {

const char* StatusName(CardStatus status) {
  switch (status) {
    case CardStatus::Active:
      return LevelButton::kActive;
    case CardStatus::Blocked:
      return LevelButton::kBlocked;
    case CardStatus::Inactive:
      break;
  }
  return LevelButton::kInactive;
}

}  // namespace

void HomeManager::LayOutCards() {
  if (dm == nullptr) return;
  using LevelData = DataManager::LevelData;
  constexpr int kSection = 0;
  std::vector<LevelData> records;
  if (auto section = dm->GetSectionData(kSection)) records = section->levels;
  const auto& descriptions = dm->GetSectionDescription(kSection).GetAllLevels();
  const int levelCount = static_cast<int>(descriptions.size());

  int experience = 0;
  if (auto* score = ScoreManager::Instance()) {
    experience = score->GetExperience();
  } else {
    dm->GetScore(
        [&experience](const DataManager::CollectablesData& data) { experience = data.experience; });
  }
  std::vector<int> experienceRequired;
  experienceRequired.reserve(descriptions.size());
  for (int i = 0; i < levelCount; ++i) {
    experienceRequired.push_back(GlobalSettings::ExperienceRequired(homeData.idCountry, i));
  }
  const std::vector<CardState> states =
      DecideCardStates(records, levelCount, experience, experienceRequired);
  const int currentSection =
      GameManager::Instance() != nullptr ? GameManager::Instance()->CurrentSection() : kSection;

  engine::Ref<HomeManager> self(this);
  focusLevel_ = 0;
  for (int i = 0; i < levelCount; ++i) {
    const CardState& state = states[static_cast<std::size_t>(i)];
    if (state.unlockNow) dm->UnlockLevel(currentSection, i);
    // The map opens on the next level to play, else on the last one open.
    if (state.isFinal ||
        (state.playable && !states[static_cast<std::size_t>(focusLevel_)].isFinal)) {
      focusLevel_ = i;
    }
    // The camp shows from the fourth level on, and wherever a card is blocked: its alert sends
    // the player to the camp for the experience (Mexico's second card asks for it long before
    // its fourth level can be played).
    const bool blocked = state.status == CardStatus::Blocked;
    if (state.playable && (i >= GlobalSettings::LEVEL_REQUIRED_TO_CAMP || blocked) &&
        campButtonPanel) {
      campButtonPanel->SetActive(true);
    }

    const CardLevel* card = nullptr;
    for (const auto& entry : _pathLevels) {
      if (entry.index == i) card = &entry;  // the last one counts
    }
    LevelButton* button =
        (card != nullptr && card->card) ? card->card->GetComponent<LevelButton>() : nullptr;
    if (button != nullptr) {
      const auto& description = descriptions[static_cast<std::size_t>(i)];
      button->Setup(StatusName(state.status), state.experienceRequired, description.GetName(), i,
                    state.maxCompleted, state.stars, description, state.isFinal, [self](int index) {
                      if (self) self->ChooseLevel(index);
                    });
    }
  }

  if (campButtonPanel && campButtonPanel->activeInHierarchy()) {
    if (PlayerPrefs::GetInt(PrefKeys::CAMP_VISITED, 0) == 1) {
      PlayerPrefs::SetInt(PrefKeys::HAS_CAMP, 1);
      if (campButtonAnimator) campButtonAnimator->set_enabled(false);
    } else if (campButtonAnimator) {
      campButtonAnimator->set_enabled(true);
    }
  }
}

void HomeManager::ChooseLevel(int levelIndex) {
  auto* score = ScoreManager::Instance();
  if (score == nullptr) {
    Log::Error(std::string(kPrefix) + "No score manager: level " + std::to_string(levelIndex + 1) +
               " cannot be started");
    return;
  }
  engine::Ref<HomeManager> self(this);
  score->GetScore([self, levelIndex](const ScoreManager::CollectablesData& counters) {
    if (!self) return;
    if (counters.paw > 0) {
      if (self->soundManager != nullptr) self->soundManager->PlayEffect("buttonSelectLevel");
      auto* manager = GameManager::Instance();
      if (manager == nullptr) return;
      // A level not in the game yet is refused by the game manager (with an alert): nothing is
      // owed for it.
      const bool exists = manager->HasLevelScene(levelIndex);
      manager->LoadLevel(levelIndex, nullptr);
      if (exists) PlayerPrefs::SetInt(PrefKeys::TAKE_HEART, 1);
      return;
    }
    auto* ui = UIManager::Instance();
    if (ui == nullptr) return;
    ui->ShowModalConfirm(
        LocaleText::get("notEnoughHearts", "Not enough hearts :(  ", true),
        [self] {
          if (!self || !self->_adManager) return;
          self->_adManager->ShowAd(
              GlobalSettings::PLACEMENT_ENERGY,
              [] {
                if (auto* manager = ScoreManager::Instance()) {
                  manager->AddGixo(1, [](const ScoreManager::CollectablesData&) {});
                }
              },
              [] {}, [] {});
        },
        [] {}, "showAd", "waitHeart");
  });
}

// ---------------------------------------------------------------------------------------------
// Pre-game and home states

void HomeManager::Start() {
  engine::Time::set_timeScale(1.0f);
  ShowFocusCard();
  UpdateState();
}

void HomeManager::ShowFocusCard() {
  if (!mapView) return;
  for (const auto& entry : _pathLevels) {
    if (entry.index != focusLevel_ || !entry.card) continue;
    if (auto* rect = entry.card->GetComponent<engine::RectTransform>()) mapView->CenterOn(*rect);
  }
}

void HomeManager::GoHome() {
  if (gameManager == nullptr) return;
  gameManager->SetState(Gamestate::HOME);
  if (soundManager != nullptr) soundManager->PlayEffect("buttonPlay");
  UpdateState();
}

void HomeManager::UpdateState() {
  if (gameManager == nullptr) return;
  state_ = gameManager->GetState();
  auto* fader = preGamePanel ? preGamePanel->GetComponent<FadeInOutController>() : nullptr;
  if (state_ == Gamestate::PREGAME && preGamePanel) {
    if (!preGamePanel->activeSelf()) preGamePanel->SetActive(true);
    if (soundManager != nullptr) soundManager->PlayGUIEffect("PlayPauseAppears");
    if (fader != nullptr) fader->FadeIn(nullptr);
    if (ambienceWaiting_) StopCoroutine(ambience_);
    ambienceWaiting_ = true;
    ambience_ = StartCoroutine(AmbienceAfterDelay());
  } else if (preGamePanel && preGamePanel->activeSelf()) {
    // The ambience must not start after the panel has gone.
    if (ambienceWaiting_) StopCoroutine(ambience_);
    ambienceWaiting_ = false;
    engine::Ref<HomeManager> self(this);
    auto closed = [self] {
      if (!self) return;
      if (self->preGamePanel) self->preGamePanel->SetActive(false);
      self->StopAmbience();
      self->PlayCountryMusic();
    };
    if (fader != nullptr) {
      fader->FadeOut(closed);
    } else {
      closed();
    }
  } else {
    StopAmbience();
    PlayCountryMusic();
  }
}

engine::Routine HomeManager::AmbienceAfterDelay() {
  co_await engine::WaitForSeconds{kAmbienceDelay};
  ambienceWaiting_ = false;
  if (Ambinit) Ambinit->Play();
}

void HomeManager::StopAmbience() {
  if (Ambinit) Ambinit->Stop();
}

void HomeManager::PlayCountryMusic() {
  if (countryAudioSource && !countryAudioSource->isPlaying()) countryAudioSource->Play();
}

// ---------------------------------------------------------------------------------------------
// Travel and camp

void HomeManager::Travel() {
  Log::Debug(std::to_string(homeData.idCountry));
  if (soundManager != nullptr) soundManager->PlayEffect("buttonSelectLevel");
  if (gameManager != nullptr) gameManager->LoadWorld(homeData.idCountry);
}

void HomeManager::Camp() {
  PlayerPrefs::SetInt(PrefKeys::CAMP_VISITED, 1);
  if (soundManager != nullptr) soundManager->PlayEffect("buttonNav");
  if (gameManager != nullptr) gameManager->LoadMainScene(true);
}

ZG_REGISTER_COMPONENT(HomeManager);

}  // namespace zg
