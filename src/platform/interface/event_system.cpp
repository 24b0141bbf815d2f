#include "platform/interface/event_system.h"

#include "platform/core/engine.h"
#include "platform/interface/ui_system.h"
#include "platform/interface/ui_widgets.h"

namespace zg::engine {

namespace {
InterfaceSystem* Current() {
  Engine* engine = Engine::TryCurrent();
  return engine != nullptr ? InterfaceSystem::Find(*engine) : nullptr;
}
}  // namespace

void EventSystem::SetSelected(Selectable* selectable) {
  if (Engine* engine = Engine::TryCurrent()) InterfaceSystem::Of(*engine).SetSelected(selectable);
}

Selectable* EventSystem::selected() {
  InterfaceSystem* s = Current();
  return s != nullptr ? s->selected() : nullptr;
}

bool EventSystem::IsPointerOverInterface() {
  InterfaceSystem* s = Current();
  return s != nullptr && s->IsPointerOverInterface();
}

bool EventSystem::IsPointerPressed(int pointerId) {
  InterfaceSystem* s = Current();
  return s != nullptr && s->IsPointerPressed(pointerId);
}

float EventSystem::dragThreshold() {
  InterfaceSystem* s = Current();
  return s != nullptr ? s->dragThreshold : 10.0f;
}

void EventSystem::set_dragThreshold(float pixels) {
  if (Engine* engine = Engine::TryCurrent()) InterfaceSystem::Of(*engine).dragThreshold = pixels;
}

}  // namespace zg::engine
