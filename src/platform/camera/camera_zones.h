// Level pieces that drive the camera rig (camera_rig.h).
//
// CameraBoundaryZone: a trigger zone (it needs a trigger collider on its object) that, when an
// object tagged `tagToTrigger` enters it, moves the active rig's boundaries to this zone's over
// `duration` seconds. The boundaries stay when the object leaves; the next zone sets its own.
//
// CameraCinematics: a camera sequence set up in the level — the rig travels to each point in
// turn, holds, and comes back to the targets; listeners hear when it has ended.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/camera/camera_rig.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"

namespace zg::engine {

class CameraBoundaryZone final : public Component {
 public:
  CameraBoundaries boundaries;
  float duration = 1.0f;
  std::string tagToTrigger = "Player";

  // Applies this zone's boundaries to the active rig now.
  void Apply();
  void OnTriggerEnter(Collider& other) override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("boundaries", &CameraBoundaryZone::boundaries);
    f.Field("duration", &CameraBoundaryZone::duration);
    f.Field("tagToTrigger", &CameraBoundaryZone::tagToTrigger);
    f.Method("Apply", &CameraBoundaryZone::Apply);
  }
};

class CameraCinematics final : public Component {
 public:
  std::vector<Ref<Transform>> points;  // visited in order; missing ones are skipped
  float holdSeconds = 1.0f;

  // Plays the sequence on the active rig; `onEnded` and the listeners run once when it ends
  // (at once, with a warning, when there is no rig).
  void Play();
  void Play(std::function<void()> onEnded);
  bool isPlaying() const { return playing_; }
  // Called every time a sequence of this component ends.
  void AddEndedListener(std::function<void()> listener);

  template <class F>
  static void Reflect(F& f) {
    f.Field("points", &CameraCinematics::points);
    f.Field("holdSeconds", &CameraCinematics::holdSeconds);
    f.Method("Play", &CameraCinematics::PlayFromContent);
  }

 private:
  void PlayFromContent() { Play(); }
  void Ended(const std::function<void()>& onEnded);

  bool playing_ = false;
  std::vector<std::function<void()>> listeners_;
};

}  // namespace zg::engine
