#include "environment/helpers/event_on_change_pos.h"

#include <cmath>

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace zg::_02_Scripts::EventDriven {

void EventOnChangePos::Start() {
  initPos = transform().position();
  _audioSource = GetComponent<engine::AudioSource>();
  if (!_audioSource) {
    engine::Log::Warning("Unable to find audio source in " + gameObject().name() +
                         " (there is no AudioSource on the object)");
  }
}

bool EventOnChangePos::Displaced() const {
  const engine::Vector3 moved = transform().position() - initPos;
  const bool x = std::abs(moved.x) > tolerance;
  const bool y = std::abs(moved.y) > tolerance;
  const bool z = std::abs(moved.z) > tolerance;
  switch (axis) {
    case Axis::X:
      return x;
    case Axis::Y:
      return y;
    case Axis::Z:
      return z;
    case Axis::XY:
      return x && y;
    case Axis::XZ:
      return x && z;
    case Axis::YZ:
      return y && z;
    default:
      return false;
  }
}

void EventOnChangePos::LateUpdate() {
  if (!started()) return;
  if (!Displaced()) return;
  if (i > 0 && !loop) return;
  Fire();
}

void EventOnChangePos::Fire() {
  if (axis == Axis::Z) engine::Log::Debug("enter z change");
  ++i;
  switch (eventType) {
    case EventActionType::PlaySound:
      if (_audioSource) {
        _audioSource->clip = audioClip;
        _audioSource->Play();
      }
      break;
    case EventActionType::Destroy:
      // Every firing asks for the same removal; the first request decides the moment.
      if (!_destroyScheduled) {
        _destroyScheduled = true;
        engine::Destroy(gameObject(), destroyTime);
      }
      break;
  }
}

ZG_REGISTER_COMPONENT(EventOnChangePos);

}  // namespace zg::_02_Scripts::EventDriven
