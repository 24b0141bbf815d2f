#include "rewards/prize_controller.h"

#include <utility>

#include "data/collectables_data.h"
#include "data/score_manager.h"
#include "platform/base/culture.h"
#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "shell/sound_manager.h"
#include "translate/locale_text.h"

namespace zg::_10_Modules::Prizes {

namespace {

using _02_Scripts::GameManager::ScoreManager;
using CollectablesData = _02_Scripts::GameManager::Model::entities::CollectablesData;

}  // namespace

void PrizeController::Start() {
  // The pop-up outlives the scenes: a root object is kept, a child goes with its parent.
  if (transform().parent() == nullptr) engine::DontDestroyOnLoad(&gameObject());
  Wire();
  if (!shown_ && _panel) _panel->SetActive(false);
}

void PrizeController::Wire() {
  if (wired_) return;
  wired_ = true;
  if (_button) {
    const engine::Ref<PrizeController> self(this);
    _button->onClick.AddListener([self] {
      if (self) self->FadeOut();
    });
  }
}

const Prize* PrizeController::Find(int id) const {
  for (const Prize& prize : prizeList) {
    if (prize.index == id) return &prize;
  }
  return nullptr;
}

std::string PrizeController::PrizeText(int id) const {
  const Prize* prize = Find(id);
  if (prize == nullptr) return "";
  return engine::Culture::Format(Translate::LocaleText::get(prize->label, prize->label, false),
                                 {prize->value});
}

std::string PrizeController::PrizeIcon(int id) const {
  const Prize* prize = Find(id);
  return prize != nullptr ? prize->icon : "";
}

void PrizeController::GiveAPrize(int id, std::function<void(std::string)> callback) {
  // 1.
  const Prize* prize = Find(id);
  if (prize == nullptr) {
    engine::Log::Warningf("[PrizeController] There is no prize {} in prizeList; nothing is given",
                          id);
    return;
  }
  Wire();
  // 2.
  shown_ = true;
  if (_panel) _panel->SetActive(true);
  if (engine::Image* icon = _iconPrize.get()) icon->sprite = prize->icon;
  if (engine::Text* label = _label.get()) label->text = PrizeText(id);
  if (engine::Animator* animator = _animator.get()) animator->SetBool("FadeIn", true);
  if (auto* sound = _02_Scripts::GameManager::SoundManager::Instance()) {
    sound->PlayEffect("coin", true);
  }
  // 3.
  _callback = callback;
  // 4.
  const auto gave = [callback](const CollectablesData&) {
    if (callback) callback("gave");
  };
  ScoreManager* score = ScoreManager::Instance();
  if (score == nullptr) {
    engine::Log::Warningf("[PrizeController] No score manager: prize {} cannot be given", id);
    return;
  }
  engine::Log::Infof("[PrizeController] Giving prize {} ({} x{})", id, prize->label, prize->value);
  switch (prize->type) {
    case PrizeType::COINS:
      score->AddCoins(prize->value, gave);
      break;
    case PrizeType::HEART:
      score->AddGixo(prize->value, gave);
      break;
    case PrizeType::INMORTAL:
      score->AddInvincibility(prize->value, gave);
      break;
  }
}

void PrizeController::FadeOut() {
  if (engine::Animator* animator = _animator.get()) {
    animator->SetBool("FadeIn", false);
  } else {
    FadeOutComplete();
  }
  shown_ = false;
  if (_callback) {
    Callback callback = std::move(_callback);
    _callback = nullptr;
    callback("fadeout");
  }
}

void PrizeController::FadeOutComplete() {
  if (!shown_ && _panel) _panel->SetActive(false);
}

ZG_REGISTER_COMPONENT(PrizeController);
ZG_REGISTER_COMPONENT(PrizeNotify);

}  // namespace zg::_10_Modules::Prizes
