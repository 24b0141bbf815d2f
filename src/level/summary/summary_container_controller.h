// One mission line of the victory screen: a tick or a cross and "got/required", as numbers or,
// for a time, as minutes:seconds with two digits each ("01:15/01:30").
//
//   line->Init(false, 2, 4, false);   // cross, "2/4"
//   line->Change(240, 100);           // "240/100"
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/interface/ui_graphics.h"

namespace zg {

class SummaryContainerController : public engine::Component {
 public:
  // Set in the template: the tick and cross looks and the count label.
  engine::Ref<engine::GameObject> complete;
  engine::Ref<engine::GameObject> notComplete;
  engine::Ref<engine::Text> label;
  bool isCompleted = false;
  std::int32_t got = 0;
  std::int32_t required = 0;

  // Hides both looks, stores the values and shows them (LoadContent).
  void Init(bool isCompleted, int got, int required, bool isSecond);
  // The tick when completed, the cross otherwise; the label "got/required".
  void LoadContent(bool isSecond);
  // The label "value/i".
  void Change(int value, int i);

  // Whole seconds as minutes:seconds, two digits each (75 → "01:15"); below 0 reads "00:00".
  static std::string MinutesSeconds(int seconds);

  template <class F>
  static void Reflect(F& f) {
    f.Field("complete", &SummaryContainerController::complete);
    f.Field("notComplete", &SummaryContainerController::notComplete);
    f.Field("label", &SummaryContainerController::label);
    f.Field("isCompleted", &SummaryContainerController::isCompleted);
    f.Field("got", &SummaryContainerController::got);
    f.Field("required", &SummaryContainerController::required);
  }

 private:
  void SetLabel(const std::string& text);
};

}  // namespace zg
