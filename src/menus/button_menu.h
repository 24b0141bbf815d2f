// One button of the menus: a toggle (OnOff: one picture for on, another for off), a language
// flag (Lang: full size and opacity when chosen, smaller and faded when not) or a plain button
// (Btn). SetValue stores the value and updates the look; UpdateLabel sets the caption.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/interface/ui_graphics.h"
#include "platform/interface/ui_widgets.h"

namespace zg::_10_Modules::Menu {

enum class ButtonMenuType : std::int32_t {
  Lang = 0,
  OnOff = 1,
  Btn = 2,
};

class ButtonMenu : public engine::Component {
 public:
  // Set in the template.
  engine::Ref<engine::Button> _button;  // default: the button on this object
  std::string id;
  ButtonMenuType type = ButtonMenuType::Lang;
  engine::Ref<engine::GameObject> enableImage;   // OnOff: shown while on
  engine::Ref<engine::GameObject> disableImage;  // OnOff: shown while off
  engine::Ref<engine::Text> label;               // optional
  engine::Ref<engine::Image> flagImage;          // Lang: the flag's picture

  // The flag's scale and opacity when it is not the chosen language.
  static constexpr float kInactiveFlagScale = 0.8f;
  static constexpr float kInactiveFlagAlpha = 0.5f;

  void SetValue(bool isActive);
  void UpdateLabel(const std::string& text);
  bool isActive() const { return _isActive; }
  // The button that is tapped: _button, else the one on this object (null without either).
  engine::Button* button();

  template <class F>
  static void Reflect(F& f) {
    f.Field("_button", &ButtonMenu::_button);
    f.Field("id", &ButtonMenu::id);
    f.Field("type", &ButtonMenu::type);
    f.Field("enableImage", &ButtonMenu::enableImage);
    f.Field("disableImage", &ButtonMenu::disableImage);
    f.Field("label", &ButtonMenu::label);
    f.Field("flagImage", &ButtonMenu::flagImage);
  }

 private:
  bool _isActive = false;
};

}  // namespace zg::_10_Modules::Menu
