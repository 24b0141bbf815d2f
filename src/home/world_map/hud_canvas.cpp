#include "home/world_map/hud_canvas.h"

#include <utility>

#include "home/world_map/globe_math.h"
#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/rendering/camera.h"
#include "translate/locale_text.h"

namespace zg {

using _10_Modules::Translate::LocaleText;

void HudCanvas::SetTarget(engine::Transform* countryTransform, bool isCountryAvailable) {
  available = isCountryAvailable;
  if (modalTextAvailable) {
    modalTextAvailable->set_enabled(isCountryAvailable);
    if (isCountryAvailable)
      modalTextAvailable->text = LocaleText::get("Play", onCountryAvailable, false);
  }
  if (modalTextUnavailable) {
    modalTextUnavailable->set_enabled(!isCountryAvailable);
    if (!isCountryAvailable) {
      modalTextUnavailable->text = LocaleText::get("blocked", onCountryUnavailable, false);
    }
  }
  if (modalImageAvailable) modalImageAvailable->set_enabled(isCountryAvailable);
  if (modalImageUnavailable) modalImageUnavailable->set_enabled(!isCountryAvailable);
  ShowHint();

  if (countryTransform == nullptr) {
    engine::Log::Errorf("[HudCanvas] No country marker for the card on '{}'; it stays where it is",
                        gameObject().name());
    return;
  }
  engine::Transform* holder = countryTransform->Find("HudPoint");
  if (holder == nullptr) holder = countryTransform;
  transform().SetParent(holder, false);
  transform().set_localPosition(engine::Vector3{0.0f});
  transform().set_localRotation(engine::IdentityRotation());
}

void HudCanvas::AddOnImageClickEvent(Callback callback) {
  engine::Log::Debug("added event click");
  OnImageClickEvent = std::move(callback);
}

void HudCanvas::OnImageClick() {
  if (!available) return;
  engine::Log::Debug("clicked2");
  if (OnImageClickEvent) OnImageClickEvent();
}

void HudCanvas::ShowHint() {
  hintFor_ = engine::Input::lastDevice();
  if (modalHintBackground) modalHintBackground->set_enabled(!available);
  if (!modalHintUnavailable) return;
  modalHintUnavailable->set_enabled(!available);
  if (available) return;
  modalHintUnavailable->text =
      hintFor_ == engine::InputDevice::Touch
          ? LocaleText::get("lockedHintTouch", "Tap the name below to open this country", false)
          : LocaleText::get("lockedHintClick", "Click the name below to open this country", false);
}

void HudCanvas::Update() {
  if (!available && engine::Input::lastDevice() != hintFor_) ShowHint();
}

void HudCanvas::FixedUpdate() {
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return;
  const engine::Transform& view = camera->transform();
  transform().set_rotation(world_map::LookRotation(view.forward(), view.up()));
}

ZG_REGISTER_COMPONENT(HudCanvas);

}  // namespace zg
