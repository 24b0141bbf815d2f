// The country card on the globe: "Play" over an available country, "Blocked" over a locked one,
// both in the current language (the table texts "Play" and "blocked"; the two fields are their
// defaults). Under a locked country's card a hint says how it opens: tapping (or, for a keyboard
// or controller player, clicking) the country's name in the band. It stands on the marker's
// "HudPoint" child and turns to face the main camera on every physics step. Its picture is an
// interface panel that follows it on the screen (WorldAnchoredPanel); the panel's image buttons
// call OnImageClick.
#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/interface/ui_graphics.h"

namespace zg {

class HudCanvas : public engine::Component {
 public:
  using Callback = std::function<void()>;

  // Set in the scene.
  engine::Ref<engine::Text> modalTextAvailable;
  engine::Ref<engine::Text> modalTextUnavailable;
  engine::Ref<engine::Image> modalImageAvailable;
  engine::Ref<engine::Image> modalImageUnavailable;
  engine::Ref<engine::Text> modalHintUnavailable;  // optional: how a locked country opens
  engine::Ref<engine::Image> modalHintBackground;  // optional: the plate behind the hint
  std::string onCountryAvailable = "Play";
  std::string onCountryUnavailable = "Blocked";
  bool available = false;  // the country on show is available

  // Shows the card in the available or the locked style and stands it on the country's marker
  // (its "HudPoint" child when it has one).
  void SetTarget(engine::Transform* countryTransform, bool isCountryAvailable);
  void AddOnImageClickEvent(Callback callback);
  // Bound to the card's image in the scene: calls the handler only while available.
  void OnImageClick();

  void Update() override;
  void FixedUpdate() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("modalTextAvailable", &HudCanvas::modalTextAvailable);
    f.Field("modalTextUnavailable", &HudCanvas::modalTextUnavailable);
    f.Field("modalImageAvailable", &HudCanvas::modalImageAvailable);
    f.Field("modalImageUnavailable", &HudCanvas::modalImageUnavailable);
    f.Field("modalHintUnavailable", &HudCanvas::modalHintUnavailable);
    f.Field("modalHintBackground", &HudCanvas::modalHintBackground);
    f.Field("onCountryAvailable", &HudCanvas::onCountryAvailable);
    f.Field("onCountryUnavailable", &HudCanvas::onCountryUnavailable);
    f.Field("available", &HudCanvas::available);
    f.Method("OnImageClick", &HudCanvas::OnImageClick);
  }

 private:
  void ShowHint();

  Callback OnImageClickEvent;
  engine::InputDevice hintFor_ = engine::InputDevice::Touch;
};

}  // namespace zg
