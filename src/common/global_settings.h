// The game's built-in tunable constants. Everything here is fixed at build time except
// RUNNER_INIT_LEVEL, which the remote live settings overwrite.
#pragma once

#include <string>
#include <vector>

#include "common/content_tables.h"
#include "common/level_requirements.h"

namespace zg::_02_Scripts::GameManager {

class GlobalSettings {
 public:
  // Control scheme used when the preference "typeControl" is absent.
  static inline const std::string DEFAULT_CONTROL = "Joystick";
  // Language used on first start when the device language is not Spanish.
  static inline const std::string DEFAULT_LANGUAGE = "en";
  // Default of the preference "highQuality".
  static inline const int DEFAULT_ISHIGHQUALITY = 0;
  // Default of the preference "masterMusic".
  static inline const int DEFAULT_HASMASTERMUSICACTIVE = 1;
  // Default of the preference "effectVolume".
  static inline const int DEFAULT_HASEFFECTSOUNDACTIVE = 1;
  // Engine quality level for low quality.
  static inline const int LOWQUALITY_INDEX = 0;
  // Engine quality level for high quality.
  static inline const int HIGHQUALITY_INDEX = 5;
  // The studio's social-network pages, opened by market items.
  static inline const std::string COMPANY_FACEBOOKURL = "https://zoble-gixo.example/social/friends";
  static inline const std::string COMPANY_TWITTERURL = "https://zoble-gixo.example/social/news";
  static inline const std::string COMPANY_INSTURL = "https://zoble-gixo.example/social/pictures";
  // Initial player skill of the runner; replaced by the remote setting "runnerInitLevel".
  static inline int RUNNER_INIT_LEVEL = 0;
  // Seconds a magnet lasts in the runner.
  static inline const float TIME_MAGNET_RUNNER = 10.0f;
  // Seconds the runner game-over screen offers the continue-by-video.
  static inline const float TIME_RUNNER_SHOW_ADS = 10.0f;
  // Seconds the level HUD shows the title letters after one is collected.
  static inline const float TIME_SHOWING_LETTERS = 5.0f;
  // Seconds of the runner bonus after all four letters are collected.
  static inline const float TIME_LETTERS_BONUS = 10.0f;
  // Scene of the camp / main screen.
  static inline const std::string MAIN_SCENE = "MainLoop";
  // Scene of a country's home (every country shares it).
  static inline const std::string COUNTRY_HOME_SCENE = "country";
  // Scene of the runner mode.
  static inline const std::string RUNNER_SCENE = "RunnerTest";
  // Scene of the tutorial level played on first start.
  static inline const std::string INTRODUCTION_LEVEL_SCENE = "Tutorial";
  // Ad placements.
  static inline const std::string PLACEMENT_STORE = "StoreDailyPrize";
  static inline const std::string PLACEMENT_LEVELCOMPLETE = "LevelComplete";
  static inline const std::string PLACEMENT_ENERGY = "Energy";
  static inline const std::string PLACEMENT_RUNNER = "Runner";
  static inline const std::string PLACEMENT_LEVELCONTINUE = "GameOverContinue";
  // The ad service is initialised in test mode.
  static inline const bool IS_ADS_TEST_MODE = true;
  // Zero-based level position from which an available level shows the camp button at home.
  static inline const int LEVEL_REQUIRED_TO_CAMP = 3;
  // Experience needed to play a level: the built-in copy of assets/tables/experience.json, used
  // when that file is missing or bad. The row of level 10 of country 1 matches no level (it has
  // positions 0 to 9). Mexico's (country 2) levels 2 to 4 ask for 20, 25 and 35: every star won
  // for the first time is one experience, so they open as the player wins stars.
  static inline const std::vector<Home::LevelRequirements> LevelRequirements = {
      {1, 4, 10000},  {1, 5, 25000},   {1, 6, 45000}, {1, 7, 70000}, {1, 8, 100000},
      {1, 9, 120000}, {1, 10, 200000}, {2, 1, 20},    {2, 2, 25},    {2, 3, 35},
  };
  // Stamina lost per StaminaDownBark or StaminaDownFall event.
  static inline const int STAMINA_STEP_HIGH = 10;
  // Stamina lost per StaminaDownWater event.
  static inline const int STAMINA_STEP_LOW = 2;
  // Seconds between stamina regeneration steps.
  static inline const float STAMINA_UP_INTERVAL = 0.5f;
  // Default rewarded-video placement of the ad service.
  static inline const std::string PLACEMENT_ID = "rewardedVideo";
  // Bones that make 100 % progress of a level.
  static inline const int BONES_REQUIRED = 100;

  // Experience needed before a level can be played: the last row of the experience table for
  // that country and level, or 0 when no row names it.
  static int ExperienceRequired(int countryId, int levelId) {
    int required = 0;
    for (const auto& row : Tables::Content::ExperienceTable()) {
      if (row.countryId == countryId && row.levelId == levelId) required = row.expirenceRequired;
    }
    return required;
  }
};

}  // namespace zg::_02_Scripts::GameManager
