// A bar of counters: gems (coins), bones, balloons, magnets, experience, stars and energy, and
// the time to the next energy unit with the energy-video button beside it. It follows every
// change of the collectables through the score manager (the home's bar as its HUD observer, the
// market's bar as its market observer) and the language switch (the number style: a dot between
// thousands in Spanish, a comma otherwise). Every label is optional.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "data/collectables_data.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/interface/ui_graphics.h"

namespace zg {

class ScoreUI : public engine::Component {
 public:
  using CollectablesData = _02_Scripts::GameManager::Model::entities::CollectablesData;

  bool isMarket = false;    // the bar belongs to the market screen
  bool isComplete = false;  // energy is full
  engine::Ref<engine::Text> coinsLabel;
  engine::Ref<engine::Text> bonesLabel;
  engine::Ref<engine::Text> balloonLabel;
  engine::Ref<engine::Text> magnetLabel;
  engine::Ref<engine::Text> experience;
  engine::Ref<engine::Text> coinsLabelMarket;
  engine::Ref<engine::Text> pawLabel;
  engine::Ref<engine::Text> pawLabelReforce;
  CollectablesData data;                         // the last counters shown
  engine::Ref<engine::Text> labelTime;           // time to the next energy unit
  engine::Ref<engine::GameObject> buttonShowAd;  // the energy video button
  engine::Ref<engine::Text> timeLabelMarket;
  engine::Ref<engine::Text> pawLabelMarket;
  engine::Ref<engine::Text> starsLabel;

  void Start() override;
  // The refill countdown, unless this is the market's bar.
  void Update() override;
  void OnDestroy() override;

  // Reads the counters through the score manager and shows them.
  void LoadScore();
  void LoadScore(const CollectablesData& counters);

  // A count with the pattern "#,#" in the number style of the language ("es": 23.000, any
  // other: 23,000); zero is "0".
  static std::string FormatCount(int value, const std::string& lang);
  // The time to the next energy unit as "mm:ss"; a time already passed shows "00:00".
  static std::string FormatRefill(std::chrono::system_clock::duration left);

  template <class F>
  static void Reflect(F& f) {
    f.Field("isMarket", &ScoreUI::isMarket);
    f.Field("isComplete", &ScoreUI::isComplete);
    f.Field("coinsLabel", &ScoreUI::coinsLabel);
    f.Field("bonesLabel", &ScoreUI::bonesLabel);
    f.Field("balloonLabel", &ScoreUI::balloonLabel);
    f.Field("magnetLabel", &ScoreUI::magnetLabel);
    f.Field("experience", &ScoreUI::experience);
    f.Field("coinsLabelMarket", &ScoreUI::coinsLabelMarket);
    f.Field("pawLabel", &ScoreUI::pawLabel);
    f.Field("pawLabelReforce", &ScoreUI::pawLabelReforce);
    f.Field("labelTime", &ScoreUI::labelTime);
    f.Field("buttonShowAd", &ScoreUI::buttonShowAd);
    f.Field("timeLabelMarket", &ScoreUI::timeLabelMarket);
    f.Field("pawLabelMarket", &ScoreUI::pawLabelMarket);
    f.Field("starsLabel", &ScoreUI::starsLabel);
    f.Method("LoadScore", static_cast<void (ScoreUI::*)()>(&ScoreUI::LoadScore));
  }

 private:
  bool hasLabelTime_ = false;
  bool hasButtonShowAd_ = false;
  bool registered_ = false;
};

}  // namespace zg
