#include "platform/interface/on_screen_controls.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/interface/rect_transform.h"
#include "platform/interface/ui_canvas.h"

namespace zg::engine {

namespace {

// Enabled joysticks, for Read by name. Main thread only.
std::vector<OnScreenJoystick*>& Joysticks() {
  static std::vector<OnScreenJoystick*> list;
  return list;
}

InputState* CurrentInput() {
  Engine* engine = Engine::TryCurrent();
  return engine != nullptr ? &engine->input() : nullptr;
}

}  // namespace

// ------------------------------------------------------------------------------------------
// OnScreenJoystick

OnScreenJoystick* OnScreenJoystick::Find(std::string_view name) {
  for (OnScreenJoystick* j : Joysticks()) {
    if (j->stickName == name && j->isActiveAndEnabled()) return j;
  }
  return nullptr;
}

Vector2 OnScreenJoystick::Read(std::string_view name) {
  const OnScreenJoystick* j = Find(name);
  return j != nullptr ? j->value() : Vector2{0.0f};
}

void OnScreenJoystick::Awake() {
  Selectable::Awake();
  const std::string name = HierarchyPath(gameObject());
  if (!std::isfinite(movementRange) || movementRange <= 0.0f) {
    Log::Errorf("OnScreenJoystick '{}': field 'movementRange': {} is not above 0; using 60", name,
                movementRange);
    movementRange = 60.0f;
  }
  if (!std::isfinite(deadZone) || deadZone < 0.0f || deadZone >= 1.0f) {
    Log::Errorf("OnScreenJoystick '{}': field 'deadZone': {} is outside 0..1; using 0.1", name,
                deadZone);
    deadZone = 0.1f;
  }
  if (RectTransform* k = knob.get()) {
    knobRest_ = k->anchoredPosition;
    knobRestKnown_ = true;
  }
}

void OnScreenJoystick::OnEnable() {
  Joysticks().push_back(this);
}

void OnScreenJoystick::OnDisable() {
  Selectable::OnDisable();
  Release();
  std::erase(Joysticks(), this);
}

void OnScreenJoystick::OnPointerDown(const PointerEventData& event) {
  Selectable::OnPointerDown(event);
  if (!IsInteractable() || pointer_ >= 0) return;
  pointer_ = event.pointerId;
  Steer(event.position);
}

void OnScreenJoystick::OnDrag(const PointerEventData& event) {
  if (event.pointerId == pointer_) Steer(event.position);
}

void OnScreenJoystick::OnPointerUp(const PointerEventData& event) {
  Selectable::OnPointerUp(event);
  if (event.pointerId == pointer_) Release();
}

void OnScreenJoystick::Steer(Vector2 screen) {
  const auto placement = PlacementOf(gameObject());
  const Canvas* canvas = RootCanvasOf(gameObject());
  if (!placement || canvas == nullptr) return;
  const Rect r = canvas->CanvasToScreen(placement->canvas);
  const Vector2 perUnit = canvas->scaleFactor() * glm::abs(placement->map.scale);
  if (!(perUnit.x > 0.0f && perUnit.y > 0.0f && movementRange > 0.0f) ||
      !std::isfinite(movementRange) || !std::isfinite(screen.x) || !std::isfinite(screen.y)) {
    return;
  }
  // Pixels from the centre to this stick's units, y up.
  Vector2 offset{(screen.x - r.center().x) / perUnit.x, (r.center().y - screen.y) / perUnit.y};
  const float length = glm::length(offset);
  if (length > movementRange) offset *= movementRange / length;
  if (RectTransform* k = knob.get()) {
    if (!knobRestKnown_) {
      knobRest_ = k->anchoredPosition;
      knobRestKnown_ = true;
    }
    k->anchoredPosition = knobRest_ + offset;
  }
  Vector2 v = offset / movementRange;
  const float n = glm::length(v);
  const float dead = std::isfinite(deadZone) ? std::clamp(deadZone, 0.0f, 0.99f) : 0.0f;
  if (n <= dead) {
    v = Vector2{0.0f};
  } else {
    v *= (std::min(n, 1.0f) - dead) / (1.0f - dead) / n;
  }
  Feed(v);
}

void OnScreenJoystick::Release() {
  pointer_ = -1;
  if (RectTransform* k = knob.get(); k != nullptr && knobRestKnown_)
    k->anchoredPosition = knobRest_;
  if (value_ != Vector2{0.0f}) Feed(Vector2{0.0f});
}

void OnScreenJoystick::Feed(Vector2 v) {
  if (v == value_) return;
  value_ = v;
  if (InputState* input = CurrentInput()) {
    if (!horizontalAxis.empty()) input->SetAxis(horizontalAxis, v.x);
    if (!verticalAxis.empty()) input->SetAxis(verticalAxis, v.y);
  }
}

// ------------------------------------------------------------------------------------------
// OnScreenButton

void OnScreenButton::Awake() {
  Selectable::Awake();
  if (button.empty()) {
    Log::Errorf("OnScreenButton '{}': field 'button': empty; the widget feeds no button",
                HierarchyPath(gameObject()));
  }
}

void OnScreenButton::OnPointerDown(const PointerEventData& event) {
  Selectable::OnPointerDown(event);
  if (isPressed() && !fed_ && !button.empty()) {
    if (InputState* input = CurrentInput()) input->SetButton(button, true);
    fed_ = true;
  }
}

void OnScreenButton::OnPointerUp(const PointerEventData& event) {
  Selectable::OnPointerUp(event);
  if (!isPressed() && fed_) {
    if (InputState* input = CurrentInput()) input->SetButton(button, false);
    fed_ = false;
  }
}

void OnScreenButton::OnDisable() {
  Selectable::OnDisable();
  if (fed_) {
    if (InputState* input = CurrentInput()) input->SetButton(button, false);
    fed_ = false;
  }
}

ZG_REGISTER_COMPONENT(OnScreenJoystick);
ZG_REGISTER_COMPONENT(OnScreenButton);

}  // namespace zg::engine
