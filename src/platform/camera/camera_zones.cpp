/*
 * Connects level objects to the active camera rig: one component hands it new boundaries, the
 * other starts a camera sequence. Both look the rig up at the moment of use, and a sequence
 * reports back through Ended, with or without a rig.
 */
#include "platform/camera/camera_zones.h"

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"

namespace zg::engine {

ZG_REGISTER_COMPONENT(CameraBoundaryZone);
ZG_REGISTER_COMPONENT(CameraCinematics);

void CameraBoundaryZone::Apply() {
  if (CameraRig* rig = CameraRig::Instance()) rig->SetBoundaries(boundaries, duration);
}

void CameraBoundaryZone::OnTriggerEnter(Collider& other) {
  if (other.CompareTag(tagToTrigger)) Apply();
}

void CameraCinematics::Play() {
  Play({});
}

void CameraCinematics::Play(std::function<void()> onEnded) {
  std::vector<Vector2> at;
  for (const auto& p : points) {
    if (p) at.emplace_back(p->position().x, p->position().y);
  }
  CameraRig* rig = CameraRig::Instance();
  if (rig == nullptr) {
    Log::Warningf("CameraCinematics on '{}': there is no camera rig; the sequence is skipped",
                  gameObject().name());
    Ended(onEnded);
    return;
  }
  playing_ = true;
  // The rig may keep this callback longer than the component lives; once the component is
  // destroyed, neither onEnded nor the listeners run.
  Ref<CameraCinematics> self(this);
  rig->PlayCinematic(std::move(at), holdSeconds, [self, onEnded = std::move(onEnded)] {
    if (CameraCinematics* c = self.get()) c->Ended(onEnded);
  });
}

void CameraCinematics::AddEndedListener(std::function<void()> listener) {
  if (listener) listeners_.push_back(std::move(listener));
}

void CameraCinematics::Ended(const std::function<void()>& onEnded) {
  // Cleared before the callbacks, so one that starts another sequence does not have its flag wiped
  // afterwards.
  playing_ = false;
  if (onEnded) onEnded();
  const auto listeners = listeners_;  // a listener may add another
  for (const auto& l : listeners) l();
}

}  // namespace zg::engine
