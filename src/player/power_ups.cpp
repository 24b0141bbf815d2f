#include "player/power_ups.h"

#include <algorithm>
#include <string>

#include "common/event_manager.h"
#include "common/pref_keys.h"
#include "data/data_manager.h"
#include "data/score_manager.h"
#include "platform/base/culture.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "translate/locale_text.h"

namespace zg::_02_Scripts::Player {

namespace {

using GameManager::DataManager;
using GameManager::ScoreManager;
using CollectablesData = GameManager::Model::entities::CollectablesData;

DogPowerUps* gInstance = nullptr;

}  // namespace

// ---------------------------------------------------------------------------------------------
// DogPowerUps

DogPowerUps* DogPowerUps::Instance() {
  return gInstance;
}

engine::GameObject* DogPowerUps::EffectFor(General::PowerUpType key) const {
  for (const PowerUpReferences& reference : references) {
    if (reference.key == key) return reference.effect.get();
  }
  return nullptr;
}

void DogPowerUps::Awake() {
  if (gInstance != nullptr && gInstance != this) {
    engine::Destroy(this);
    return;
  }
  gInstance = this;
}

void DogPowerUps::OnDestroy() {
  if (gInstance == this) gInstance = nullptr;
}

// ---------------------------------------------------------------------------------------------
// AbsPowerUp

void AbsPowerUp::Start() {
  state_ = PowerUpStatus::Available;
  player_ = DogPowerUps::Instance();
  effect_ = player_ ? player_->EffectFor(key) : nullptr;
  if (!effect_) {
    engine::Log::Warningf(
        "[PowerUp] '{}': the dog has no {} effect; the power-up has no visible "
        "effect",
        gameObject().name(), General::ToString(key));
  }
  isEnabled_ = true;
  currentLevel_ = engine::PlayerPrefs::GetInt(PrefKeys::PowerUpLevelKey(key), 1);
  currentStatus_.reset();
  for (const PowerUpInformation& information : powerUpInformation) {
    if (information.level == currentLevel_) {
      currentStatus_ = information;
      break;
    }
  }
  if (!currentStatus_) {
    engine::Log::Errorf(
        "[PowerUp] '{}': no tuning for {} level {} in powerUpInformation; it "
        "cannot be used",
        gameObject().name(), General::ToString(key), currentLevel_);
  }
  waitFormat_ = _10_Modules::Translate::LocaleText::get("waitfor", "Wait for {0}", true);
  if (!listening_) {
    // The countdown follows a language change, also in the middle of a cooldown.
    listening_ = true;
    const engine::Ref<AbsPowerUp> self(this);
    EventManager::AddListener(
        General::EventName::changeLanguage,
        [self](bool) {
          if (!self) return;
          self->waitFormat_ =
              _10_Modules::Translate::LocaleText::get("waitfor", "Wait for {0}", true);
          if (self->state_ == PowerUpStatus::Cooldown) self->ShowCountdown();
        },
        engine::Ref<engine::Object>(this));
  }
  if (IPowerUpCard* card = CardPowerUp.get()) {
    const engine::Ref<AbsPowerUp> self(this);
    card->SetUseAction([self] {
      if (self) self->StartPowerUp();
    });
    card->SetStatusAction([self] {
      if (self) self->RefreshCard();
    });
    RefreshCard();
  }
}

void AbsPowerUp::StartPowerUp() {
  // A second use while the power-up works or cools down takes nothing.
  if (state_ != PowerUpStatus::Available || !isEnabled_ || !currentStatus_) return;
  // 1. One unit from the store, through the score manager so that the HUD and the chooser hear
  // of the new count.
  const engine::Ref<AbsPowerUp> self(this);
  const auto handToCard = [self](const CollectablesData& data) {
    if (!self) return;
    if (IPowerUpCard* card = self->CardPowerUp.get()) card->SetCollectableData(data);
  };
  ScoreManager* score = ScoreManager::Instance();
  switch (key) {
    case PowerUpType::Magnet:
      if (score != nullptr) {
        score->UseMagnet(1, handToCard);
      } else {
        DataManager::Instance().UseMagnet(1, [](const CollectablesData&) {});
      }
      break;
    case PowerUpType::Invincibility:
      if (score != nullptr) {
        score->UseInvincibility(1, handToCard);
      } else {
        DataManager::Instance().UseInvincibility(1, [](const CollectablesData&) {});
      }
      break;
    case PowerUpType::Velocity:
      if (score != nullptr) {
        score->UseVelocity(1, handToCard);
      } else {
        DataManager::Instance().UseVelocity(1, [](const CollectablesData&) {});
      }
      break;
  }
  // 2. and 3. The effect, from the start of the duration.
  if (!self) return;
  if (engine::GameObject* object = effect_.get()) object->SetActive(true);
  normalizedTime = 0.0f;
  engine::Log::Infof("[PowerUp] {} in use for {} s", General::ToString(key),
                     currentStatus_->duration);
  // 5.
  ChangeUi(PowerUpStatus::InUse);
}

void AbsPowerUp::Update() {
  if (!currentStatus_) return;
  const float dt = engine::Time::unscaledDeltaTime();
  if (state_ == PowerUpStatus::InUse) {
    const float duration = currentStatus_->duration;
    normalizedTime = duration > 0.0f ? normalizedTime + dt / duration : 1.0f;
    if (normalizedTime >= 1.0f) EndDuration();
  } else if (state_ == PowerUpStatus::Cooldown) {
    const float cooldown = currentStatus_->cooldownTime;
    cooldownTime_ = cooldown > 0.0f ? cooldownTime_ + dt / cooldown : 2.0f;
    if (cooldownTime_ > 1.0f) {
      isEnabled_ = true;
      engine::Log::Infof("[PowerUp] {} available again", General::ToString(key));
      ChangeUi(PowerUpStatus::Available);
    } else {
      ShowCountdown();
    }
  }
}

void AbsPowerUp::EndDuration() {
  normalizedTime = 1.0f;
  if (engine::GameObject* object = effect_.get()) object->SetActive(false);
  isEnabled_ = false;
  cooldownTime_ = 0.0f;
  engine::Log::Infof("[PowerUp] {} cooling down for {} s", General::ToString(key),
                     currentStatus_->cooldownTime);
  ChangeUi(PowerUpStatus::Cooldown);
  ShowCountdown();
}

float AbsPowerUp::cooldownLeft() const {
  if (state_ != PowerUpStatus::Cooldown || !currentStatus_) return 0.0f;
  const float cooldown = currentStatus_->cooldownTime;
  return std::max(0.0f, cooldown - cooldown * cooldownTime_);
}

void AbsPowerUp::ShowCountdown() {
  if (IPowerUpCard* card = CardPowerUp.get()) {
    card->SetCooldownText(engine::Culture::Format(waitFormat_, {cooldownLeft()}));
  }
}

void AbsPowerUp::ChangeUi(PowerUpStatus status) {
  state_ = status;
  if (_changeCallback) _changeCallback(status);
  RefreshCard();
}

void AbsPowerUp::RefreshCard() {
  IPowerUpCard* card = CardPowerUp.get();
  if (card == nullptr) return;
  switch (state_) {
    case PowerUpStatus::InUse:
      card->SetInUse();
      break;
    case PowerUpStatus::Cooldown:
      card->InitCoolDown();
      ShowCountdown();
      break;
    case PowerUpStatus::Available:
      card->SetPowerUpAvailable();
      break;
  }
}

ZG_REGISTER_COMPONENT(DogPowerUps);
ZG_REGISTER_COMPONENT(PowerUpMagnet);
ZG_REGISTER_COMPONENT(PowerUpImmune);
ZG_REGISTER_COMPONENT(PowerUpVelocity);

}  // namespace zg::_02_Scripts::Player
