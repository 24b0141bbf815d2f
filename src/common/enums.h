// The enumerations that more than one subsystem shares. Their numbers are stored in save files
// and their names in scene and template files, so every value and every name is fixed here and
// must never change.
#pragma once

#include <cstdint>
#include <string_view>

namespace zg::_02_Scripts::General {

// The game manager's state.
enum class Gamestate : std::int32_t {
  INIT = 0,     // set at start-up before the first scene is chosen
  PREGAME = 1,  // a home or the main scene was entered without a curtain
  HOME = 2,     // in a home or the main scene after a curtain, or play was pressed
  SECTION = 3,  // never entered
  PLAYING = 4,  // a level, the tutorial or the runner is loaded
  RESUMEN = 5,  // never entered
  MAP = 6,      // the world map is loaded
  MAIN = 7,     // never entered
};

// What kind of play is running.
enum class ModeGame : std::int32_t {
  Story = 0,
  Runner = 1,
  Challenge = 2,
  Tutorial = 3,
};

// Events raised during play and routed by the game manager to the running level controller.
enum class EventLevel : std::int32_t {
  CollectCoin = 0,
  CollectBone = 1,
  Finish = 2,
  GameOver = 3,
  EnergyDown = 4,
  EnergyUp = 5,
  CollectSpecial = 6,
  LowEnergyDown = 7,
  StaminaReset = 8,
  StaminaDownBark = 9,
  StaminaDownWater = 10,
  StaminaDownFall = 11,
  LetterGCollected = 12,
  LetterICollected = 13,
  LetterXCollected = 14,
  LetterOCollected = 15,
  HotAirBalloonCollected = 16,
  Hit = 17,
  MagnetActive = 18,
};

// Names of the global boolean events of the event bus.
enum class EventName : std::int32_t {
  pause = 0,
  changeLanguage = 1,
  mute = 2,
  spawnPrize = 3,  // has no event kind: registering it is an error
  changeQuality = 4,
};
inline constexpr EventName kAllEventNames[] = {EventName::pause, EventName::changeLanguage,
                                               EventName::mute, EventName::spawnPrize,
                                               EventName::changeQuality};

// Which kind of engine notification a trigger component waits for.
enum class EventTriggerType : std::int32_t {
  Enabling = 0,   // the component's own enable, disable or destruction
  Trigger = 1,    // a trigger-volume contact
  Collision = 2,  // a solid collision
};

// Which moment of that notification counts.
enum class DetectionType : std::int32_t {
  OnEnter = 0,
  OnStay = 1,
  OnExit = 2,
  OnEnterAndExit = 3,
  None = 4,
  OnEnable = 5,
  OnDisable = 6,
  OnDestroy = 7,
};

// The dog's skills.
enum class PlayerActionType : std::int32_t {
  Dig = 0,
  Bark = 1,
  Sniff = 2,
};

// The timed power-ups. The value's name forms the preference key of the power-up's level.
enum class PowerUpType : std::int32_t {
  Magnet = 0,
  Invincibility = 1,
  Velocity = 2,
};

// The value's name as text; empty for a number outside the enumeration.
constexpr std::string_view ToString(PowerUpType type) {
  switch (type) {
    case PowerUpType::Magnet:
      return "Magnet";
    case PowerUpType::Invincibility:
      return "Invincibility";
    case PowerUpType::Velocity:
      return "Velocity";
  }
  return {};
}

// The value's name as text (for log lines); empty for a number outside the enumeration.
constexpr std::string_view ToString(EventName name) {
  switch (name) {
    case EventName::pause:
      return "pause";
    case EventName::changeLanguage:
      return "changeLanguage";
    case EventName::mute:
      return "mute";
    case EventName::spawnPrize:
      return "spawnPrize";
    case EventName::changeQuality:
      return "changeQuality";
  }
  return {};
}

}  // namespace zg::_02_Scripts::General
