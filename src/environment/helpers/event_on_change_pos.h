// Reacts when its object has been moved from where it started (a crate pushed, a trunk
// knocked down): after every frame's updates the position is compared with the starting one
// on `axis` (X, Y, Z: that coordinate moved by more than `tolerance`; XY, XZ, YZ: both named
// coordinates did; XYZ never fires). It fires once, or on every frame while displaced with
// `loop`: PlaySound plays audioClip on the object's audio source, Destroy removes the object
// destroyTime seconds later.
#pragma once

#include "environment/helpers/event_action_type.h"
#include "environment/movable/movable_enums.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace zg::_02_Scripts::EventDriven {

class EventOnChangePos : public engine::Component {
 public:
  using EventActionType = General::EventActionType;
  using Axis = General::Axis;

  EventActionType eventType = EventActionType::Destroy;
  Axis axis = Axis::X;
  float tolerance = 0.0f;
  bool loop = false;
  float destroyTime = 5.0f;  // seconds
  engine::AudioClipPtr audioClip;

  void Start() override;
  void LateUpdate() override;

  // How many times it has fired.
  int timesFired() const { return i; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("eventType", &EventOnChangePos::eventType);
    f.Field("axis", &EventOnChangePos::axis);
    f.Field("tolerance", &EventOnChangePos::tolerance);
    f.Field("loop", &EventOnChangePos::loop);
    f.Field("destroyTime", &EventOnChangePos::destroyTime);
    f.Field("audioClip", &EventOnChangePos::audioClip);
  }

 private:
  bool Displaced() const;
  void Fire();

  engine::Vector3 initPos{0.0f};
  engine::Ref<engine::AudioSource> _audioSource;
  int i = 0;
  bool _destroyScheduled = false;
};

}  // namespace zg::_02_Scripts::EventDriven
