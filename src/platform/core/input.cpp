#include "platform/core/input.h"

#include <string>
#include <utility>

#include "platform/core/engine.h"

namespace zg::engine {

void InputState::Feed(Edge& e, bool held) {
  if (held && !e.held) e.pressed = true;
  if (!held && e.held) e.released = true;
  e.held = held;
}

void InputState::Publish(Edge& e) {
  e.frameDown = e.pressed;
  e.frameUp = e.released;
  // A press and release inside one frame gap still reads as held for that frame.
  e.frameHeld = e.held || e.pressed;
  e.pressed = false;
  e.released = false;
}

void InputState::BeginFrame() {
  for (auto& [name, e] : buttons_) Publish(e);
  for (auto& [key, e] : keys_) Publish(e);
  for (auto& [button, e] : mouseButtons_) Publish(e);
  frameWheel_ = pendingWheel_;
  pendingWheel_ = 0.0f;
  frameText_ = std::move(pendingText_);
  pendingText_.clear();
  framePointer_ = std::move(pendingPointer_);
  pendingPointer_.clear();
  pointerUsed_ = false;
  for (const auto& ev : framePointer_) pointerPosition_ = ev.position;
}

bool InputState::GetButton(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.frameHeld;
}
bool InputState::GetButtonDown(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.frameDown;
}
bool InputState::GetButtonUp(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.frameUp;
}
float InputState::GetAxis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}
bool InputState::GetKey(KeyCode key) const {
  auto it = keys_.find(key);
  return it != keys_.end() && it->second.frameHeld;
}
bool InputState::GetKeyDown(KeyCode key) const {
  auto it = keys_.find(key);
  return it != keys_.end() && it->second.frameDown;
}
bool InputState::GetKeyUp(KeyCode key) const {
  auto it = keys_.find(key);
  return it != keys_.end() && it->second.frameUp;
}

bool InputState::GetMouseButton(MouseButton button) const {
  auto it = mouseButtons_.find(button);
  return it != mouseButtons_.end() && it->second.frameHeld;
}
bool InputState::GetMouseButtonDown(MouseButton button) const {
  auto it = mouseButtons_.find(button);
  return it != mouseButtons_.end() && it->second.frameDown;
}
bool InputState::GetMouseButtonUp(MouseButton button) const {
  auto it = mouseButtons_.find(button);
  return it != mouseButtons_.end() && it->second.frameUp;
}

void InputState::SetButton(std::string_view name, bool held) {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) it = buttons_.emplace(std::string(name), Edge{}).first;
  Feed(it->second, held);
}
void InputState::SetAxis(std::string_view name, float value) {
  auto it = axes_.find(name);
  if (it == axes_.end()) it = axes_.emplace(std::string(name), 0.0f).first;
  it->second = value < -1.0f ? -1.0f : (value > 1.0f ? 1.0f : value);
}
void InputState::SetKey(KeyCode key, bool held) {
  Feed(keys_[key], held);
}
void InputState::PushPointer(const PointerEvent& event) {
  if (event.kind == PointerEvent::Kind::Down) lastDevice_ = InputDevice::Touch;
  pendingPointer_.push_back(event);
}
void InputState::SetMouseButton(MouseButton button, bool held) {
  Feed(mouseButtons_[button], held);
}
void InputState::SetMousePosition(Vector2 position) {
  mousePosition_ = position;
}
void InputState::AddMouseWheel(float turn) {
  pendingWheel_ += turn;
}
void InputState::AddTypedText(std::string_view utf8) {
  pendingText_.append(utf8);
}
void InputState::SetControlName(InputDevice device, std::string_view control, std::string name) {
  controlNames_[{device, std::string(control)}] = std::move(name);
}
std::string InputState::ControlName(InputDevice device, std::string_view control) const {
  auto it = controlNames_.find(std::pair{device, std::string(control)});
  return it == controlNames_.end() ? std::string() : it->second;
}
void InputState::Clear() {
  buttons_.clear();
  axes_.clear();
  keys_.clear();
  mouseButtons_.clear();
  pendingWheel_ = 0.0f;
  frameWheel_ = 0.0f;
  pendingText_.clear();
  frameText_.clear();
  pendingPointer_.clear();
  framePointer_.clear();
}

InputDevice Input::lastDevice() {
  return state().lastDevice();
}
std::string Input::ControlName(InputDevice device, std::string_view control) {
  return state().ControlName(device, control);
}
InputState& Input::state() {
  return Engine::Current().input();
}
bool Input::GetButton(std::string_view name) {
  return state().GetButton(name);
}
bool Input::GetButtonDown(std::string_view name) {
  return state().GetButtonDown(name);
}
bool Input::GetButtonUp(std::string_view name) {
  return state().GetButtonUp(name);
}
float Input::GetAxis(std::string_view name) {
  return state().GetAxis(name);
}
bool Input::GetKey(KeyCode key) {
  return state().GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
  return state().GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
  return state().GetKeyUp(key);
}
bool Input::GetMouseButton(MouseButton button) {
  return state().GetMouseButton(button);
}
bool Input::GetMouseButtonDown(MouseButton button) {
  return state().GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(MouseButton button) {
  return state().GetMouseButtonUp(button);
}
Vector2 Input::mousePosition() {
  return state().mousePosition();
}

}  // namespace zg::engine
