// Every key the game keeps in the preference store, with its type and the default a reader
// passes when the key is absent. Readers and writers use these names instead of repeating the
// text.
#pragma once

#include <string>
#include <string_view>

#include "common/enums.h"

namespace zg::PrefKeys {

// string, "init": "config" once the first-start defaults were applied.
inline constexpr std::string_view DEFAULT = "default";
// string, GlobalSettings::DEFAULT_CONTROL: "Buttons" or "Joystick"; anything but "Buttons" means
// the joystick.
inline constexpr std::string_view TYPE_CONTROL = "typeControl";
// string, "en": language code, "en" or "es".
inline constexpr std::string_view LANG = "lang";
// int, GlobalSettings::DEFAULT_ISHIGHQUALITY: 1 = high graphics quality.
inline constexpr std::string_view HIGH_QUALITY = "highQuality";
// int, GlobalSettings::DEFAULT_HASMASTERMUSICACTIVE: 1 = music on.
inline constexpr std::string_view MASTER_MUSIC = "masterMusic";
// int, GlobalSettings::DEFAULT_HASEFFECTSOUNDACTIVE: 1 = sound effects on.
inline constexpr std::string_view EFFECT_VOLUME = "effectVolume";
// int, 0: 1 = the tutorial was finished.
inline constexpr std::string_view TUTORIAL_COMPLETE = "tutorialComplete";
// int, 0: 1 = start-up opens the camp (main scene) instead of the home.
inline constexpr std::string_view HAS_CAMP = "hasCamp";
// int, 0: the player has visited the camp.
inline constexpr std::string_view CAMP_VISITED = "campVisited";
// string, now: moment of the last energy refill, as date-and-time text.
inline constexpr std::string_view LAST_FILL = "LastFill";
// int, 5: energy maximum.
inline constexpr std::string_view MAX_ENERGY = "MaxEnergy";
// int, 0: 1 = a level was entered and its energy is still to be charged.
inline constexpr std::string_view TAKE_HEART = "takeHeart";
// int, 0: the closing notice of the last level was already shown.
inline constexpr std::string_view LAST_GAME_10 = "lastGame_10";
// string, "": pending new-country notice name.
inline constexpr std::string_view MESSAGE = "message";
// string, "false": the new-country notice was shown (alone, or followed by the notice name).
inline constexpr std::string_view SHOWED_NEW_COUNTRY = "ShowedNewCountry";
// int, 0 each: the in-level hint was already shown.
inline constexpr std::string_view MOVE_TUTORIAL = "MoveTutorial";
inline constexpr std::string_view JUMP_TUTORIAL = "JumpTutorial";
inline constexpr std::string_view DOUBLE_JUMP_TUTORIAL = "DoubleJumpTutorial";
inline constexpr std::string_view HIGH_JUMP_TUTORIAL = "HighJumpTutorial";
inline constexpr std::string_view BONE_TUTORIAL = "BoneTutorial";
inline constexpr std::string_view COIN_TUTORIAL = "CoinTutorial";
// int, 0: the dig hint of the story levels was shown and the player dug.
inline constexpr std::string_view DIG_ACTION_TUTORIAL = "DigActionTutorial";
// int, 0: the sniff hint was shown and the player sniffed on a scent trail.
inline constexpr std::string_view SNIFF_ACTION_TUTORIAL = "SniffActionTutorial";
// int, 0 each: the warning about a level piece was shown and the dog got past the piece.
inline constexpr std::string_view RAGE_BIRD_TUTORIAL = "RageBirdTutorial";
inline constexpr std::string_view CRATE_DROP_TUTORIAL = "CrateDropTutorial";
inline constexpr std::string_view CHASER_TUTORIAL = "ChaserTutorial";
inline constexpr std::string_view FALLING_ROCK_TUTORIAL = "FallingRockTutorial";
inline constexpr std::string_view ROLLING_LOG_TUTORIAL = "RollingLogTutorial";
// int, 0: the runner's first-run prompt naming the jump control was shown and the player jumped.
inline constexpr std::string_view RUNNER_JUMP_TUTORIAL = "RunnerJumpTutorial";
// int, GlobalSettings::RUNNER_INIT_LEVEL: runner skill to start from.
inline constexpr std::string_view LAST_USER_SKILL = "LastUserSkill";
// int, 0, development only: 1 = the runner dog jumps by itself over what would end its run
// (long headless runs and soak tests); no player sets it.
inline constexpr std::string_view DEV_RUNNER_AUTO_JUMP = "devRunnerAutoJump";
// int, 0, development only: 1 = a hit does not end the run; the runner dog is put back at the
// last respawn marker at once (soak runs); no player sets it.
inline constexpr std::string_view DEV_RUNNER_NO_HIT = "devRunnerNoHit";
// int, 1: bark level owned.
inline constexpr std::string_view BARK_LEVEL = "barkLevel";
// int, 1: number of dog breeds owned.
inline constexpr std::string_view BREEDS = "breeds";
// int, no reader: bone multiplier bought.
inline constexpr std::string_view MULTI_BONES = "multiBones";
// int, no reader: the no-ads item was bought.
inline constexpr std::string_view NO_ADS = "noAds";
// int, 0: consecutive days of access.
inline constexpr std::string_view DAYS_ACCESS = "days_access";
// string, yesterday as date-and-time text: last day of access.
inline constexpr std::string_view LAST_ACCESS = "last_access";

// Keys made from a name or a number. A tutorial step's key and a one-time market item's key are
// set in the content and used as they are.

// string, "false": "ShowedNewCountry" followed by the notice name.
inline std::string ShowedNewCountryKey(std::string_view noticeName) {
  return std::string(SHOWED_NEW_COUNTRY) + std::string(noticeName);
}
// int, 1: level of a power-up, its name followed by "_level" ("Magnet_level").
inline std::string PowerUpLevelKey(_02_Scripts::General::PowerUpType type) {
  return std::string(_02_Scripts::General::ToString(type)) + "_level";
}
// string, 23 December 2019 as date-and-time text: when a timed market item was taken.
inline std::string MarketItemTimeKey(std::string_view itemKey) {
  return "t_" + std::string(itemKey);
}
// string, "UNAVAILABLE": name of that day's daily-prize state.
inline std::string PrizeDayKey(int day) {
  return "prize_day_" + std::to_string(day);
}

}  // namespace zg::PrefKeys
