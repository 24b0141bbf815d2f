#include "rewards/power_ups_selector.h"

#include <string>
#include <utility>

#include "common/event_manager.h"
#include "data/score_manager.h"
#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "shell/sound_manager.h"
#include "shell/ui_manager.h"
#include "translate/locale_text.h"

namespace zg::_10_Modules::PowerUps {

namespace {

using _02_Scripts::GameManager::ScoreManager;
using _02_Scripts::GameManager::SoundManager;
using _02_Scripts::GameManager::UIManager;
using _02_Scripts::General::PowerUpType;
using Translate::LocaleText;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

void Show(const engine::Ref<engine::Text>& label, bool shown) {
  if (engine::Text* l = label.get()) l->gameObject().SetActive(shown);
}

void Play(const char* effect) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(effect, true);
}

// The market on its power-ups tab. Without a market screen (a scene set that has none) the
// chooser stays and says so in the log.
void OpenMarketOnPowerUps() {
  UIManager* ui = UIManager::Instance();
  engine::GameObject* market = ui != nullptr ? ui->market() : nullptr;
  if (market == nullptr || market->GetComponentInChildren<IMarketScreen>(true) == nullptr) {
    engine::Log::Info("[PowerUps] market not available: power-ups tab");
    return;
  }
  engine::Log::Info("[PowerUps] Opening the market on its power-ups tab");
  ui->ShowMarket(MarketPage::PowerUps);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// CardPowerUp

void CardPowerUp::Awake() {
  if (listening_ || !button) return;
  listening_ = true;
  const engine::Ref<CardPowerUp> self(this);
  button->onClick.AddListener([self] {
    if (self) self->OnTap();
  });
}

void CardPowerUp::SetCollectableData(const CollectablesData& data) {
  // 1.
  if (engine::Text* label = buttonLabel.get()) label->text = LocaleText::get("use", "Use", true);
  // 2. Velocity is offered like the other two, so that the ones bought in the market can be
  // used in a level.
  int number = 0;
  switch (powerUpType) {
    case PowerUpType::Magnet:
      number = data.magnet;
      if (engine::Text* t = title.get()) t->text = LocaleText::get("name_magnet", "Magnet", true);
      break;
    case PowerUpType::Invincibility:
      number = data.invincibility;
      if (engine::Text* t = title.get()) {
        t->text = LocaleText::get("name_invincibility", "Invincibility", true);
      }
      break;
    case PowerUpType::Velocity:
      number = data.velocity;
      if (engine::Text* t = title.get()) {
        t->text = LocaleText::get("name_velocity", "Velocity", true);
      }
      break;
  }
  // 3.
  if (engine::Text* label = count.get()) label->text = "X " + std::to_string(number);
  available = number;
  // 4.
  if (number <= 0) {
    const std::string more = LocaleText::get("getMore", "Get More", true);
    if (engine::Text* label = buttonLabel.get()) {
      label->text = more;
    } else if (engine::Text* countLabel = count.get()) {
      countLabel->text = more;
    }
  }
  // 5.
  if (powerUpStatus) powerUpStatus();
}

void CardPowerUp::OnTap() {
  if (inCooldown || isInUse) {
    Play("buttonNotBuy");
    return;
  }
  if (available <= 0) {
    Play("buttonNav");
    OpenMarketOnPowerUps();
    return;
  }
  if (Use) Use();
  if (CallbackUsePowerUp) CallbackUsePowerUp();
}

void CardPowerUp::SetInUse() {
  if (powerUpType == PowerUpType::Magnet) Play("MagnetStart");
  if (powerUpType == PowerUpType::Invincibility) Play("ShieldStart");
  isInUse = true;
  if (engine::Text* label = cooldown.get()) label->text = LocaleText::get("inUse", "In Use", true);
  Show(cooldown, true);
  Show(buttonLabel, false);
  Show(_coolDownObj, true);
  Show(_icon, false);
}

void CardPowerUp::InitCoolDown() {
  isInUse = true;
  inCooldown = true;
  Show(cooldown, true);
  Show(buttonLabel, false);
  Show(_coolDownObj, true);
  Show(_icon, false);
}

void CardPowerUp::SetPowerUpAvailable() {
  isInUse = false;
  inCooldown = false;
  Show(cooldown, false);
  Show(buttonLabel, true);
  Show(_coolDownObj, false);
  Show(_icon, true);
}

void CardPowerUp::SetCooldownText(const std::string& text) {
  if (engine::Text* label = cooldown.get()) label->text = text;
}

// ---------------------------------------------------------------------------------------------
// PowerUpsSelector

void PowerUpsSelector::Start() {
  Wire();
  Refresh();
}

void PowerUpsSelector::Wire() {
  if (wired_) return;
  wired_ = true;
  const engine::Ref<PowerUpsSelector> self(this);
  // 1. The counts are right again after a visit to the market.
  if (UIManager* ui = UIManager::Instance()) {
    ui->SetHideMarket([self] {
      if (!self) return;
      engine::Log::Info("[PowerUps] Status Market::: closed; refreshing the cards");
      self->Refresh();
    });
  }
  // 2.
  if (ScoreManager* score = ScoreManager::Instance()) {
    score->SetPowerUpsEvent([self](const CollectablesData& data) {
      if (self) self->CollectableChanges(data);
    });
  }
  // 4.
  if (closeButton) {
    closeButton->onClick.AddListener([self] {
      if (self) self->Close();
    });
  }
  EventManager::AddListener(
      _02_Scripts::General::EventName::changeLanguage,
      [self](bool) {
        if (self) self->Refresh();
      },
      engine::Ref<engine::Object>(this));
}

void PowerUpsSelector::OnDestroy() {
  if (!wired_) return;
  if (ScoreManager* score = ScoreManager::Instance()) score->SetPowerUpsEvent(nullptr);
  if (UIManager* ui = UIManager::Instance()) ui->SetHideMarket(nullptr);
}

void PowerUpsSelector::Refresh() {
  if (engine::Text* label = title.get()) {
    label->text = LocaleText::get("powerUpsTitle", "Power-ups", true);
  }
  ScoreManager* score = ScoreManager::Instance();
  if (score == nullptr) return;
  const engine::Ref<PowerUpsSelector> self(this);
  score->GetScore([self](const CollectablesData& data) {
    if (self) self->SetCards(data);
  });
}

void PowerUpsSelector::CollectableChanges(const CollectablesData& data) {
  SetCards(data);
}

void PowerUpsSelector::SetCards(const CollectablesData& data) {
  const engine::Ref<PowerUpsSelector> self(this);
  for (const engine::Ref<CardPowerUp>& card : powerUps) {
    if (!card) continue;
    card->CallbackUsePowerUp = [self] {
      if (self) self->Close();
    };
    card->SetCollectableData(data);
  }
}

void PowerUpsSelector::FadeIn(std::function<void()> closeAction) {
  Wire();
  Refresh();
  open_ = true;
  _closeAction = std::move(closeAction);
  if (engine::Animator* a = animator.get()) a->SetBool("FadeIn", true);
}

void PowerUpsSelector::Close() {
  if (!open_) return;
  open_ = false;
  Play("buttonNav");
  if (engine::Animator* a = animator.get()) {
    a->SetBool("FadeIn", false);
  } else {
    // Without an animation nothing would end the slide: close at once.
    FadeOutComplete();
  }
}

void PowerUpsSelector::FadeOutComplete() {
  if (open_) return;
  if (_closeAction) {
    Action action = std::move(_closeAction);
    _closeAction = nullptr;
    action();
  }
}

ZG_REGISTER_COMPONENT(CardPowerUp);
ZG_REGISTER_COMPONENT(PowerUpsSelector);
ZG_REGISTER_COMPONENT(PowerUpNotify);

}  // namespace zg::_10_Modules::PowerUps
