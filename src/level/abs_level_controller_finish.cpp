// AbsLevelControllerBase (one of its five files, by concern): the ends of a play. A game over stops
// time and shows the game-over panel (once per game over, however many things ran out at once);
// giving up charges the energy unit of the play. Victory hides the play's objects, counts the stars
// of the three missions, stores the result (stars only grow, best progress, best time) and shows
// the victory screen with its replay, next-level and double-bones actions.
#include "level/abs_level_controller_base.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "common/pref_keys.h"
#include "data/country_model.h"
#include "data/data_manager.h"
#include "data/score_manager.h"
#include "level/abs_level_controller_sound.h"
#include "level/gui/level_gui_controller.h"
#include "level/summary/summary_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/base/culture.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "shell/game_manager.h"
#include "shell/in_game_events.h"
#include "shell/sound_manager.h"
#include "shell/ui_manager.h"
#include "translate/locale_text.h"

namespace zg {

namespace {

using _02_Scripts::GameManager::GameManager;
using _02_Scripts::GameManager::ScoreManager;
using _02_Scripts::GameManager::SoundManager;
using _02_Scripts::GameManager::UIManager;
using _02_Scripts::GameManager::Model::entities::CollectablesData;
using _10_Modules::Translate::LocaleText;
using engine::PlayerPrefs;
using level_controller_sound::MoveToChannel1;
using level_controller_sound::MoveToChannel2;
using level_controller_sound::PlayEffect;
using level_controller_sound::Sound;

// Whether scene is the last level of the journey's last country in the world table: the
// country after which the journey comes round to the start country (Brazil, then Mexico, then
// Chile, whose last level is the end). The closing notice ("more content will be added soon")
// thanks the player there; the last levels of the countries before it open the next country,
// announced by its own notice, which the thanks would contradict.
bool IsJourneysLastLevel(const _02_Scripts::GameManager::DataManager* storage,
                         const std::string& scene) {
  GameManager* gm = GameManager::Instance();
  if (storage == nullptr || gm == nullptr || scene.empty()) return false;
  const int countries = static_cast<int>(storage->GetCountriesDescription().size());
  if (countries == 0) return false;
  const int next = (storage->GetCurrentCountry().idCountry + 1) % countries;
  if (next != _02_Scripts::GameManager::Model::CountryModel::_countryDefault) return false;
  const auto& levels = storage->GetSectionDescription(gm->CurrentSection()).GetAllLevels();
  return !levels.empty() && levels.back().GetScene() == scene;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Game over

void AbsLevelControllerBase::EndPlay() {
  // One hit can empty the hearts and the energy together: that is one game over, not two.
  if (inGameOver_) return;
  inGameOver_ = true;
  GameOver();
  engine::Time::set_timeScale(0.0f);
  gamePaused = true;
  initPause();
  if (InGameEvents* events = _analyticsGameEvents.get()) {
    const engine::Vector3 where =
        _vuskaleo ? _vuskaleo->transform().position() : engine::Vector3{0.0f};
    events->IncrementDeaths(where);
  }
}

void AbsLevelControllerBase::GameOver() {
  countDead += 1;
  GameOverRule();
  if (SoundManager* sound = Sound()) {
    sound->MoveToChannel2();
    sound->MuteOnlyEffect();
  }
  PlayEffect("gameOver", true);
}

void AbsLevelControllerBase::SetLabelGameOver() {
  if (SummaryController* summary = summaryController.get()) {
    summary->currentAdsIntent = maxAdsIntent - adsIntent;
  }
  if (LevelGUIController* hud = levelGuiController.get()) {
    hud->SetLabelAddEnergyButton(_coins < coinsRequiredToContinue());
  }
}

void AbsLevelControllerBase::LevelSummary() {
  isSummaryOpen = true;
  if (SummaryController* summary = summaryController.get()) {
    summary->type = SummaryController::kGameOver;
    summary->requiredToContinue = coinsRequiredToContinue();
    summary->FadeIn([] {});
  } else {
    engine::Log::Errorf(
        "[LevelController] '{}' has no summaryController: the game-over panel cannot be shown",
        gameObject().name());
  }
}

// ---------------------------------------------------------------------------------------------
// Giving up

void AbsLevelControllerBase::LostMatch() {
  UIManager* ui = UIManager::Instance();
  if (ui == nullptr) return;
  const engine::Ref<AbsLevelControllerBase> self(this);
  ui->ShowModalConfirm(
      LocaleText::get("confirmLost", "Are you sure?, the level progress will be lost.", true),
      [self] {
        if (!self) return;
        if (InGameEvents* events = self->_analyticsGameEvents.get()) events->LevelLost();
        self->endTimeStop(true);
        ChargeEnergy(self->dm);
        if (GameManager* gm = GameManager::Instance()) gm->LoadCurrentHome(true);
      },
      [] {}, "confirm", "cancel");
}

void AbsLevelControllerBase::ChargeEnergy(_02_Scripts::GameManager::DataManager* storage) {
  // Through the score manager when there is one, so its energy mirror and refill clock follow.
  auto ignore = [](const CollectablesData&) {};
  if (ScoreManager* score = ScoreManager::Instance()) {
    score->UseGixo(1, ignore);
  } else if (storage != nullptr) {
    storage->UseGixo(1, ignore);
  }
  PlayerPrefs::SetInt(PrefKeys::TAKE_HEART, 0);
}

// ---------------------------------------------------------------------------------------------
// Victory

void AbsLevelControllerBase::LevelComplete() {
  if (isFinished) return;
  isFinished = true;
  engine::Time::set_timeScale(0.0f);
  gamePaused = true;
  initPause();
  PlayerPrefs::SetInt(PrefKeys::TAKE_HEART, 0);
  MoveToChannel2();
  if (engine::AudioSource* theme = mainTheme.get()) theme->mute = true;
  VictorySummary();
}

void AbsLevelControllerBase::VictorySummary() {
  for (const auto& object : hideInVictory) {
    if (object) object->SetActive(false);
  }
  auto ignore = [](const CollectablesData&) {};
  if (ScoreManager* score = ScoreManager::Instance()) {
    score->AddBones(_bones, ignore);
  } else if (dm != nullptr) {
    dm->AddBones(_bones, ignore);
  }
  // The play's seconds as the clock showed them: whole seconds, rounded down.
  _secondsUsed = static_cast<std::int32_t>(std::floor(std::max(0.0f, gameTimer)));

  const bool boneMission = _bones >= GlobalSettings::BONES_REQUIRED;
  const bool balloonMission = _balloon == _balloonRequired;
  std::vector<std::string> letters;
  if (_hasLetterG) letters.emplace_back("G");
  if (_hasLetterI) letters.emplace_back("I");
  if (_hasLetterX) letters.emplace_back("X");
  if (_hasLetterO) letters.emplace_back("O");
  const bool lettersMission = letters.size() == 4;
  const int stars = (boneMission ? 1 : 0) + (balloonMission ? 1 : 0) + (lettersMission ? 1 : 0);
  SaveResult(stars);

  UIManager* ui = UIManager::Instance();
  if (ui == nullptr) {
    engine::Log::Warning("[LevelController] No UI manager: the victory screen cannot be shown");
    return;
  }
  const engine::Ref<AbsLevelControllerBase> self(this);
  ui->ShowVictory(
      stars, lettersMission, letters, boneMission, _bones, GlobalSettings::BONES_REQUIRED,
      balloonMission, _balloon, _balloonRequired,
      [self] {
        if (self) self->ReplayLevel();
      },
      [self] {
        if (self) self->NextLevel();
      },
      [self] {
        if (self) self->DuplicateBones();
      });
}

void AbsLevelControllerBase::ReplayLevel() {
  endTimeStop(true);
  if (GameManager* gm = GameManager::Instance()) gm->ResetLoadLevel(nullptr);
}

void AbsLevelControllerBase::NextLevel() {
  if (PlayerPrefs::GetInt(PrefKeys::LAST_GAME_10, 0) == 0 && IsJourneysLastLevel(dm, nameLevel)) {
    PlayerPrefs::SetInt(PrefKeys::LAST_GAME_10, 1);
    if (UIManager* ui = UIManager::Instance()) {
      const engine::Ref<AbsLevelControllerBase> self(this);
      auto go = [self] {
        if (self) self->GoHomeAfterVictory();
      };
      ui->ShowModalAlert(LocaleText::get("thank_for_playing",
                                         "Thanks for playing Zoble Gixo, more content will be "
                                         "added soon",
                                         false),
                         go, go, "confirm");
      return;
    }
  }
  GoHomeAfterVictory();
}

void AbsLevelControllerBase::GoHomeAfterVictory() {
  endTimeStop(true);
  MoveToChannel1();
  if (GameManager* gm = GameManager::Instance()) gm->LoadCurrentHome(true);
}

void AbsLevelControllerBase::DuplicateBones() {
  if (bonesDoubled_ || doublingBones_) return;
  doublingBones_ = true;
  const engine::Ref<AbsLevelControllerBase> self(this);
  auto done = [self] {
    if (self) self->doublingBones_ = false;
  };
  ShowAd(
      GlobalSettings::PLACEMENT_LEVELCOMPLETE,
      [self] {
        if (!self) return;
        self->doublingBones_ = false;
        self->bonesDoubled_ = true;
        auto ignore = [](const CollectablesData&) {};
        if (ScoreManager* score = ScoreManager::Instance()) {
          score->AddBones(self->_bones, ignore);
        } else if (self->dm != nullptr) {
          self->dm->AddBones(self->_bones, ignore);
        }
        if (UIManager* ui = UIManager::Instance()) {
          ui->VictoryDuplicateBones(self->_bones * 2, GlobalSettings::BONES_REQUIRED);
        }
      },
      done, done);
}

void AbsLevelControllerBase::SaveResult(int maxStars) {
  if (!userData) {
    engine::Log::Warningf(
        "[LevelController] '{}' has no stored level record: the result of "
        "this play is not kept",
        gameObject().name());
    return;
  }
  LevelData& record = *userData;
  const bool firstWin = !record.finished;
  maxStars = std::clamp(maxStars, 0, 3);
  // Whole percent, rounded up, in integers (a float product rounds 15 bones up to 16 %).
  const int required = GlobalSettings::BONES_REQUIRED;
  const int progress = std::min(100, (std::max(0, _bones) * 100 + required - 1) / required);
  if (progress > record.bestProgress) {
    record.bestProgress = progress;
    record.bestResult_at = engine::Culture::FormatDateTime(engine::Clock::Now());
  }
  if (_secondsUsed < record.bestTime || record.bestTime == -1) record.bestTime = _secondsUsed;
  if (record.stars.size() < 3) record.stars.resize(3, 0);
  int previous = 0;
  for (std::size_t i = 0; i < 3; ++i) previous += record.stars[i] != 0 ? 1 : 0;
  int newStars = 0;
  if (previous < maxStars) {
    for (int i = 0; i < maxStars; ++i) record.stars[static_cast<std::size_t>(i)] = 1;
    newStars = maxStars - previous;
  }
  GameManager* gm = GameManager::Instance();
  if (dm != nullptr) {
    dm->AddStar(newStars, [](const CollectablesData& data) {
      engine::Log::Infof("[LevelController] Stars in total: {}", data.star);
    });
    dm->UpdateScoreLevel(gm != nullptr ? gm->CurrentSection() : 0, record.idLevel, record.stars,
                         record.bestProgress, record.bestTime);
    // Every star won for the first time is one experience: the stars open the levels that ask
    // for experience (Mexico's) as they are won.
    if (newStars > 0) {
      if (ScoreManager* score = ScoreManager::Instance()) {
        score->MultipleCollectables().AddExperience(newStars).Execute([] {});
      }
    }
    if (firstWin) OpenNextCountry(gm != nullptr ? gm->CurrentSection() : 0, record.idLevel);
  }
  if (InGameEvents* events = _analyticsGameEvents.get()) {
    events->LevelWon(maxStars, hearts, _bones, _balloon);
  }
}

void AbsLevelControllerBase::OpenNextCountry(int section, int level) {
  // Winning a country's last level for the first time opens the next country of the world (in
  // the order of ids, after the last the first: Brazil, Mexico, Chile) and leaves the notice
  // "unlock" + its name for the home and the world map to announce. A country already open is
  // left alone and announced no more.
  if (dm == nullptr) return;
  const auto& world = dm->GetCountriesDescription();
  const int here = dm->GetUserData().countryIndex;
  if (world.size() < 2 || here < 0 || here >= static_cast<int>(world.size())) return;
  const auto& sections = world[static_cast<std::size_t>(here)].GetHome().GetAllSections();
  if (section < 0 || section >= static_cast<int>(sections.size())) return;
  const int levels =
      static_cast<int>(sections[static_cast<std::size_t>(section)].GetAllLevels().size());
  if (level != levels - 1) return;
  const int next = (here + 1) % static_cast<int>(world.size());
  bool open = false;
  dm->GetCountries([&](const auto& countries) {
    for (const auto& c : countries) {
      if (c.idCountry == next) open = c.available;
    }
  });
  if (open) return;
  std::string name = world[static_cast<std::size_t>(next)].GetName();
  if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  const std::string message = "unlock" + name;
  engine::Log::Infof(
      "[LevelController] The last level of country {} is won: country {} opens ('{}')", here, next,
      message);
  engine::PlayerPrefs::SetString(PrefKeys::MESSAGE, message);
  dm->UnlockCountry(next, {});
}

}  // namespace zg
