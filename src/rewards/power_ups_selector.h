// The power-up chooser of a story level. The HUD's power-up button makes the level controller
// pause play, switch the panel on and call FadeIn: the panel slides in with one card per power-up
// kind and the number the player owns. Tapping a card with some left uses one (its power-up,
// player/power_ups.h, runs the timeline) and closes the chooser; play resumes when the slide-out
// ends. A card with none left shows "Get More" and opens the market on its power-ups tab,
// leaving the chooser open. A card whose power-up works or cools down shows "In use" or the
// countdown and ignores taps. The cards follow every change of the collectables (the score
// manager's power-ups slot), the market's closing and a language change.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/enums.h"
#include "data/collectables_data.h"
#include "level/i_power_ups_selector.h"
#include "platform/animation/animator.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/interface/ui_graphics.h"
#include "platform/interface/ui_widgets.h"
#include "player/i_power_up_card.h"

namespace zg::_10_Modules::PowerUps {

class CardPowerUp : public engine::Component, public IPowerUpCard {
 public:
  using Action = std::function<void()>;
  using CollectablesData = _02_Scripts::GameManager::Model::entities::CollectablesData;

  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> buttonLabel;
  engine::Ref<engine::Text> count;
  engine::Ref<engine::Text> cooldown;
  engine::Ref<engine::Button> button;
  _02_Scripts::General::PowerUpType powerUpType = _02_Scripts::General::PowerUpType::Magnet;
  int available = 0;          // how many the player owns
  Action Use;                 // set by the power-up
  Action CallbackUsePowerUp;  // set by the chooser: closes it
  engine::Ref<engine::GameObject> _coolDownObj;
  engine::Ref<engine::GameObject> _icon;
  bool inCooldown = false;
  bool isInUse = false;
  Action powerUpStatus;  // set by the power-up: puts its look back after a refresh

  void Awake() override;

  // The tap (also run by the button).
  void OnTap();

  // IPowerUpCard.
  void SetUseAction(Action use) override { Use = std::move(use); }
  void SetStatusAction(Action refresh) override { powerUpStatus = std::move(refresh); }
  void SetCollectableData(const CollectablesData& data) override;
  void SetInUse() override;
  void InitCoolDown() override;
  void SetPowerUpAvailable() override;
  void SetCooldownText(const std::string& text) override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("title", &CardPowerUp::title);
    f.Field("buttonLabel", &CardPowerUp::buttonLabel);
    f.Field("count", &CardPowerUp::count);
    f.Field("cooldown", &CardPowerUp::cooldown);
    f.Field("button", &CardPowerUp::button);
    f.Field("powerUpType", &CardPowerUp::powerUpType);
    f.Field("_coolDownObj", &CardPowerUp::_coolDownObj);
    f.Field("_icon", &CardPowerUp::_icon);
    f.Method("OnTap", &CardPowerUp::OnTap);
  }

 private:
  bool listening_ = false;
};

class PowerUpsSelector : public engine::Component, public IPowerUpsSelector {
 public:
  using Action = std::function<void()>;
  using CollectablesData = _02_Scripts::GameManager::Model::entities::CollectablesData;

  engine::Ref<engine::Animator> animator;  // "FadeIn"
  engine::Ref<engine::Text> title;
  std::vector<engine::Ref<CardPowerUp>> powerUps;  // scene
  engine::Ref<engine::Button> closeButton;

  void Start() override;
  void OnDestroy() override;

  // IPowerUpsSelector: refreshes the cards, slides in, keeps closeAction.
  void FadeIn(std::function<void()> closeAction) override;
  void Close() override;
  void FadeOutComplete();
  void FadeInComplete() {}
  // Reads the collectables and refreshes every card with them.
  void Refresh();
  void CollectableChanges(const CollectablesData& data);
  bool isOpen() const { return open_; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("animator", &PowerUpsSelector::animator);
    f.Field("title", &PowerUpsSelector::title);
    f.Field("powerUps", &PowerUpsSelector::powerUps);
    f.Field("closeButton", &PowerUpsSelector::closeButton);
    f.Method("Close", &PowerUpsSelector::Close);
    f.Method("FadeOutComplete", &PowerUpsSelector::FadeOutComplete);
    f.Method("FadeInComplete", &PowerUpsSelector::FadeInComplete);
  }

 private:
  void Wire();
  void SetCards(const CollectablesData& data);

  Action _closeAction;
  bool wired_ = false;
  bool open_ = false;
};

// On the panel's animated object: the slide's end events, passed to the selector.
class PowerUpNotify : public engine::Component {
 public:
  engine::Ref<PowerUpsSelector> manager;
  void FadeOutComplete() {
    if (manager) manager->FadeOutComplete();
  }
  void FadeInComplete() {
    if (manager) manager->FadeInComplete();
  }

  template <class F>
  static void Reflect(F& f) {
    f.Field("manager", &PowerUpNotify::manager);
    f.Method("FadeOutComplete", &PowerUpNotify::FadeOutComplete);
    f.Method("FadeInComplete", &PowerUpNotify::FadeInComplete);
  }
};

}  // namespace zg::_10_Modules::PowerUps
