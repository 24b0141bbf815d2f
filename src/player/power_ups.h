// The dog's power-ups: magnet, invincibility and velocity, owned as counts in the collectables
// and used from the power-up chooser of a story level.
//
// DogPowerUps sits on the dog and holds one effect object per kind (the magnet's field, the
// shield, the speed boost); the dog's template keeps them switched off. AbsPowerUp is one
// power-up's timeline, wired to its chooser card: using it takes one unit from the store,
// switches its effect object on for `duration` seconds, then cools down for `cooldownTime`
// seconds with a countdown on the card before it can be used again. Both times run in real time,
// so a power-up chosen while the level is paused starts at once. The tuning comes from
// powerUpInformation, one entry per power-up level (the preference "<Kind>_level", default 1).
//
//   Available --use--> InUse (duration) --> Cooldown (cooldownTime) --> Available
//
// PowerUpMagnet, PowerUpImmune and PowerUpVelocity are the three kinds; they add nothing but
// their name (which store count they use follows `key`).
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "common/enums.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "player/i_power_up_card.h"

namespace zg::_02_Scripts::Player {

enum class PowerUpStatus : std::int32_t {
  InUse = 0,
  Cooldown = 1,
  Available = 2,
};

// The tuning of one power-up level.
struct PowerUpInformation {
  std::int32_t level = 1;
  float cooldownTime = 0.0f;  // seconds
  float duration = 0.0f;      // seconds

  template <class F>
  static void Reflect(F& f) {
    f.Field("level", &PowerUpInformation::level);
    f.Field("cooldownTime", &PowerUpInformation::cooldownTime);
    f.Field("duration", &PowerUpInformation::duration);
  }
};

struct PowerUpReferences {
  General::PowerUpType key = General::PowerUpType::Magnet;
  engine::Ref<engine::GameObject> effect;

  template <class F>
  static void Reflect(F& f) {
    f.Field("key", &PowerUpReferences::key);
    f.Field("effect", &PowerUpReferences::effect);
  }
};

// The dog's holder of the power-ups' effect objects. One per scene: a second one removes itself
// (the component, not its object).
class DogPowerUps : public engine::Component {
 public:
  std::vector<PowerUpReferences> references;  // scene

  static DogPowerUps* Instance();
  // The effect object of the first reference with that key; null without one.
  engine::GameObject* EffectFor(General::PowerUpType key) const;

  void Awake() override;
  void OnDestroy() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("references", &DogPowerUps::references);
  }
};

class AbsPowerUp : public engine::Component {
 public:
  using PowerUpType = General::PowerUpType;

  PowerUpType key = PowerUpType::Magnet;               // scene
  std::vector<PowerUpInformation> powerUpInformation;  // scene: one entry per level
  engine::InterfaceRef<IPowerUpCard> CardPowerUp;      // scene: the chooser's card
  float normalizedTime = 0.0f;                         // elapsed part of the duration, 0 to 1

  void Start() override;
  // Counts the duration and the cooldown on real time.
  void Update() override;

  // Uses the power-up: one unit from the store, the effect on, the duration starts. Nothing
  // while it is in use or cooling down (the card refuses those taps first).
  void StartPowerUp();
  // An optional listener of the status changes.
  void SetChangeCallback(std::function<void(PowerUpStatus)> callback) {
    _changeCallback = std::move(callback);
  }

  PowerUpStatus state() const { return state_; }
  bool isEnabled() const { return isEnabled_; }
  int currentLevel() const { return currentLevel_; }
  const std::optional<PowerUpInformation>& currentStatus() const { return currentStatus_; }
  engine::GameObject* effect() const { return effect_.get(); }
  // Seconds of cooldown left (0 outside the cooldown).
  float cooldownLeft() const;

  template <class F>
  static void Reflect(F& f) {
    f.Field("key", &AbsPowerUp::key);
    f.Field("powerUpInformation", &AbsPowerUp::powerUpInformation);
    f.Field("CardPowerUp", &AbsPowerUp::CardPowerUp);
    f.Method("StartPowerUp", &AbsPowerUp::StartPowerUp);
  }

 protected:
  AbsPowerUp() = default;

 private:
  void ChangeUi(PowerUpStatus status);
  void RefreshCard();
  void EndDuration();
  void ShowCountdown();

  engine::Ref<DogPowerUps> player_;
  engine::Ref<engine::GameObject> effect_;
  bool isEnabled_ = true;
  int currentLevel_ = 1;
  std::optional<PowerUpInformation> currentStatus_;
  std::function<void(PowerUpStatus)> _changeCallback;
  PowerUpStatus state_ = PowerUpStatus::Available;
  float cooldownTime_ = 0.0f;  // elapsed part of the cooldown, 0 to 1
  std::string waitFormat_;
  bool listening_ = false;
};

class PowerUpMagnet final : public AbsPowerUp {
 public:
  PowerUpMagnet() { key = PowerUpType::Magnet; }
};

class PowerUpImmune final : public AbsPowerUp {
 public:
  PowerUpImmune() { key = PowerUpType::Invincibility; }
};

class PowerUpVelocity final : public AbsPowerUp {
 public:
  PowerUpVelocity() { key = PowerUpType::Velocity; }
};

}  // namespace zg::_02_Scripts::Player
