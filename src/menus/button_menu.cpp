/*
 * Shows a stored on/off value in the look of one menu button, and finds the engine button that the
 * panels attach their listeners to.
 */
#include "menus/button_menu.h"

#include "platform/core/component_registry.h"
#include "platform/core/transform.h"

namespace zg::_10_Modules::Menu {

void ButtonMenu::SetValue(bool isActive) {
  _isActive = isActive;
  switch (type) {
    case ButtonMenuType::Lang: {
      // An unchosen flag gets scale (0.8, 0.8, 1) and alpha 0.5; the picture's other colour
      // channels are left alone.
      const float scale = isActive ? 1.0f : kInactiveFlagScale;
      transform().set_localScale({scale, scale, 1.0f});
      if (flagImage) flagImage->color.a = isActive ? 1.0f : kInactiveFlagAlpha;
      break;
    }
    case ButtonMenuType::OnOff:
      if (enableImage) enableImage->SetActive(isActive);
      if (disableImage) disableImage->SetActive(!isActive);
      break;
    case ButtonMenuType::Btn:
      break;
  }
}

void ButtonMenu::UpdateLabel(const std::string& text) {
  if (label) label->text = text;
}

engine::Button* ButtonMenu::button() {
  // A button found here is kept; while none is found, each call searches again.
  if (!_button) _button = GetComponent<engine::Button>();
  return _button.get();
}

ZG_REGISTER_COMPONENT(ButtonMenu);

}  // namespace zg::_10_Modules::Menu
