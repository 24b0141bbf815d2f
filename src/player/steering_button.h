// SteeringButton: an on-screen arrow of the buttons scheme. While a finger holds it, the input
// axis `axis` ("Horizontal") reads `value` (-1 for the left arrow, 1 for the right); letting go,
// or hiding the arrow, returns the axis to 0 unless the other arrow has taken it meanwhile.
#pragma once

#include <string>

#include "platform/core/reflect.h"
#include "platform/interface/event_system.h"
#include "platform/interface/ui_widgets.h"

namespace zg::_02_Scripts::Player {

class SteeringButton final : public engine::Selectable {
 public:
  std::string axis = "Horizontal";  // the axis fed while held
  float value = 1.0f;               // what it reads while held, -1..1

  bool held() const { return fed_; }

  void OnDisable() override;
  void OnPointerDown(const engine::PointerEventData& event) override;
  void OnPointerUp(const engine::PointerEventData& event) override;

  template <class F>
  static void Reflect(F& f) {
    engine::Selectable::Reflect(f);
    f.Field("axis", &SteeringButton::axis);
    f.Field("value", &SteeringButton::value);
  }

 private:
  void LetGo();
  bool fed_ = false;
};

}  // namespace zg::_02_Scripts::Player
