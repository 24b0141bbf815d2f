// The action kinds a trigger arms (see abs_triggered_action.h for the timing). Each does one
// thing when its delay is over; a missing optional reference makes it do nothing.
#pragma once

#include <string>
#include <vector>

#include "environment/triggers/abs_triggered_action.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/rendering/particles.h"

namespace zg::_02_Scripts::Environment::TriggeredAction {

// Plays one effect channel of the sound manager and/or one clip on a source, each picked at
// random when there are several.
class AudioTriggeredAction : public AbsTriggeredAction {
 public:
  std::vector<std::string> randomEffectsNames;
  engine::Ref<engine::AudioSource> audioSource;
  std::vector<engine::AudioClipPtr> randomClips;
  bool playOnce = false;

  // The channel played last (for tests and tools).
  const std::string& effectName() const { return _effectName; }

  template <class F>
  static void Reflect(F& f) {
    AbsTriggeredAction::Reflect(f);
    f.Field("randomEffectsNames", &AudioTriggeredAction::randomEffectsNames);
    f.Field("audioSource", &AudioTriggeredAction::audioSource);
    f.Field("randomClips", &AudioTriggeredAction::randomClips);
    f.Field("playOnce", &AudioTriggeredAction::playOnce);
  }

 protected:
  void ExecuteAction() override;

 private:
  std::string _effectName;
  bool _alreadyExecuted = false;
};

// Enables (enabledValue true) or disables every collider of the list.
class ColliderTriggeredAction : public AbsTriggeredAction {
 public:
  std::vector<engine::Ref<engine::Collider>> colliders;

  template <class F>
  static void Reflect(F& f) {
    AbsTriggeredAction::Reflect(f);
    f.Field("colliders", &ColliderTriggeredAction::colliders);
  }

 protected:
  void ExecuteAction() override;
};

// Sets the kinematic flag of every body of the list (false: they start falling).
class KinematicTriggeredAction : public AbsTriggeredAction {
 public:
  bool kinematicValue = false;
  std::vector<engine::Ref<engine::Rigidbody>> rigidBodiesToChange;

  template <class F>
  static void Reflect(F& f) {
    AbsTriggeredAction::Reflect(f);
    f.Field("kinematicValue", &KinematicTriggeredAction::kinematicValue);
    f.Field("rigidBodiesToChange", &KinematicTriggeredAction::rigidBodiesToChange);
  }

 protected:
  void ExecuteAction() override;
};

// Plays (enabledValue true) or stops every effect of the list; with playOnce only on the
// first run.
class ParticlesTriggeredAction : public AbsTriggeredAction {
 public:
  std::vector<engine::Ref<engine::ParticleSystem>> particlesList;
  bool playOnce = false;

  template <class F>
  static void Reflect(F& f) {
    AbsTriggeredAction::Reflect(f);
    f.Field("particlesList", &ParticlesTriggeredAction::particlesList);
    f.Field("playOnce", &ParticlesTriggeredAction::playOnce);
  }

 protected:
  void ExecuteAction() override;

 private:
  int _counter = 0;  // runs so far
};

}  // namespace zg::_02_Scripts::Environment::TriggeredAction
