#include "home/world_map/country_band_selection_behaviour.h"

#include <utility>

#include "platform/core/component_registry.h"

namespace zg {

void CountryBandSelectionBehaviour::InitialSet(Callback pressedLeftButtonCallback,
                                               Callback pressedRightButtonCallback,
                                               Callback pressCountryName) {
  onLeftButtonPressedEvent = std::move(pressedLeftButtonCallback);
  onRightButtonPressedEvent = std::move(pressedRightButtonCallback);
  onPressConuntryName = std::move(pressCountryName);
}

void CountryBandSelectionBehaviour::Start() {
  if (!nameButton) return;
  // The handler is looked up at tap time: the map sets it a frame after the band starts.
  nameListener_ = nameButton->onClick.AddListener([this] {
    if (onPressConuntryName) onPressConuntryName();
  });
}

void CountryBandSelectionBehaviour::OnDestroy() {
  if (nameButton && nameListener_ >= 0) nameButton->onClick.RemoveListener(nameListener_);
  nameListener_ = -1;
}

void CountryBandSelectionBehaviour::SetData(const std::string& text, bool isAvailable) {
  if (enabledText) {
    enabledText->text = text;
    enabledText->set_enabled(isAvailable);
  }
  if (disabledText) {
    disabledText->text = text;
    disabledText->set_enabled(!isAvailable);
  }
  if (enabledBackgroundImage) enabledBackgroundImage->set_enabled(isAvailable);
  if (disabledBackgroundImage) disabledBackgroundImage->set_enabled(!isAvailable);
}

void CountryBandSelectionBehaviour::LeftButtonPressed() {
  if (onLeftButtonPressedEvent) onLeftButtonPressedEvent();
}

void CountryBandSelectionBehaviour::RightButtonPressed() {
  if (onRightButtonPressedEvent) onRightButtonPressedEvent();
}

ZG_REGISTER_COMPONENT(CountryBandSelectionBehaviour);

}  // namespace zg
