#include "home/home/score_ui.h"

#include <algorithm>
#include <cstdlib>

#include "common/enums.h"
#include "common/event_manager.h"
#include "data/score_manager.h"
#include "platform/core/component_registry.h"
#include "translate/locale_text.h"

namespace zg {

using _02_Scripts::GameManager::ScoreManager;
using _02_Scripts::General::EventName;
using _10_Modules::Translate::LocaleText;

namespace {

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

std::string ScoreUI::FormatCount(int value, const std::string& lang) {
  if (value == 0) return "0";
  const char separator = lang == "es" ? '.' : ',';
  const long long wide = value;
  std::string digits = std::to_string(std::llabs(wide));
  std::string out;
  const int length = static_cast<int>(digits.size());
  for (int i = 0; i < length; ++i) {
    if (i > 0 && (length - i) % 3 == 0) out.push_back(separator);
    out.push_back(digits[static_cast<std::size_t>(i)]);
  }
  return value < 0 ? "-" + out : out;
}

std::string ScoreUI::FormatRefill(std::chrono::system_clock::duration left) {
  const long long seconds =
      std::max<long long>(0, std::chrono::duration_cast<std::chrono::seconds>(left).count());
  const long long minutes = seconds / 60;
  const long long rest = seconds % 60;
  std::string out;
  if (minutes < 10) out.push_back('0');
  out += std::to_string(minutes);
  out.push_back(':');
  if (rest < 10) out.push_back('0');
  out += std::to_string(rest);
  return out;
}

void ScoreUI::Start() {
  hasLabelTime_ = static_cast<bool>(labelTime);
  hasButtonShowAd_ = static_cast<bool>(buttonShowAd);
  LoadScore();
  if (auto* score = ScoreManager::Instance()) {
    engine::Ref<ScoreUI> self(this);
    auto refresh = [self](const CollectablesData& counters) {
      if (self) self->LoadScore(counters);
    };
    if (isMarket) {
      score->SetMarketEvent(refresh);
    } else {
      score->SetScoreEvent(refresh);
    }
    registered_ = true;
  }
  engine::Ref<ScoreUI> self(this);
  EventManager::AddListener(
      EventName::changeLanguage,
      [self](bool) {
        if (self) self->LoadScore(self->data);
      },
      engine::Ref<engine::Object>(this));
}

void ScoreUI::Update() {
  if (isMarket) return;
  if (!isComplete) {
    if (hasButtonShowAd_ && buttonShowAd && !buttonShowAd->activeSelf()) {
      buttonShowAd->SetActive(true);
    }
    if (hasLabelTime_ && labelTime) {
      if (auto* score = ScoreManager::Instance()) {
        labelTime->text = FormatRefill(score->TimeForRefill());
      }
    }
  } else if (hasButtonShowAd_ && buttonShowAd && buttonShowAd->activeSelf()) {
    buttonShowAd->SetActive(false);
  }
}

void ScoreUI::OnDestroy() {
  if (!registered_) return;
  if (auto* score = ScoreManager::Instance()) {
    if (isMarket) {
      score->SetMarketEvent(nullptr);
    } else {
      score->SetScoreEvent(nullptr);
    }
  }
}

void ScoreUI::LoadScore() {
  if (auto* score = ScoreManager::Instance()) {
    engine::Ref<ScoreUI> self(this);
    score->GetScore([self](const CollectablesData& counters) {
      if (self) self->LoadScore(counters);
    });
  }
}

void ScoreUI::LoadScore(const CollectablesData& counters) {
  data = counters;
  const std::string lang = LocaleText::getLang();
  const auto* score = ScoreManager::Instance();
  const int maxEnergy = score != nullptr ? score->GetMaxEnergy() : 5;
  isComplete = counters.paw >= maxEnergy;
  if (isComplete) SetLabel(labelTime, LocaleText::get("full", "Full", true));
  SetLabel(coinsLabel, FormatCount(counters.coins, lang));
  SetLabel(coinsLabelMarket, FormatCount(counters.coins, lang));
  SetLabel(pawLabel, FormatCount(counters.paw, lang));
  SetLabel(pawLabelReforce, FormatCount(counters.paw, lang));
  SetLabel(pawLabelMarket, FormatCount(counters.paw, lang));
  SetLabel(starsLabel, FormatCount(counters.star, lang));
  SetLabel(bonesLabel, FormatCount(counters.bones, lang));
  SetLabel(balloonLabel, FormatCount(counters.airBalloons, lang));
  SetLabel(magnetLabel, FormatCount(counters.magnet, lang));
  SetLabel(experience, FormatCount(counters.experience, lang));
}

ZG_REGISTER_COMPONENT(ScoreUI);

}  // namespace zg
