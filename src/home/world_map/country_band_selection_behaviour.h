// The band at the bottom of the world map: the name of the country on show in an available or a
// locked style, the arrows that turn to the previous and the next country, and the name itself,
// which is a button when nameButton is set.
#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/interface/ui_graphics.h"
#include "platform/interface/ui_widgets.h"

namespace zg {

class CountryBandSelectionBehaviour : public engine::Component {
 public:
  using Callback = std::function<void()>;

  // Set in the scene.
  engine::Ref<engine::Image> enabledBackgroundImage;   // the band of an available country
  engine::Ref<engine::Image> disabledBackgroundImage;  // the band of a locked country
  engine::Ref<engine::Text> enabledText;               // the name, available style
  engine::Ref<engine::Text> disabledText;              // the name, locked style
  Callback onPressConuntryName;                        // a tap on the name
  engine::Ref<engine::Button> nameButton;              // optional: the button over the name

  // Remembers the three handlers: the left arrow, the right arrow and a tap on the name.
  void InitialSet(Callback pressedLeftButtonCallback, Callback pressedRightButtonCallback,
                  Callback pressCountryName);
  // Shows text in the style of an available or a locked country.
  void SetData(const std::string& text, bool isAvailable);
  // Bound to the band's arrow buttons in the scene.
  void LeftButtonPressed();
  void RightButtonPressed();

  void Start() override;
  void OnDestroy() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("enabledBackgroundImage", &CountryBandSelectionBehaviour::enabledBackgroundImage);
    f.Field("disabledBackgroundImage", &CountryBandSelectionBehaviour::disabledBackgroundImage);
    f.Field("enabledText", &CountryBandSelectionBehaviour::enabledText);
    f.Field("disabledText", &CountryBandSelectionBehaviour::disabledText);
    f.Field("nameButton", &CountryBandSelectionBehaviour::nameButton);
    f.Method("LeftButtonPressed", &CountryBandSelectionBehaviour::LeftButtonPressed);
    f.Method("RightButtonPressed", &CountryBandSelectionBehaviour::RightButtonPressed);
  }

 private:
  Callback onLeftButtonPressedEvent;
  Callback onRightButtonPressedEvent;
  int nameListener_ = -1;  // the listener added to nameButton at start
};

}  // namespace zg
