// Removes its object timeToDestroy seconds after each enabling.
//
// With `disappear` the object first blinks: from the timeToDestroy mark on, every physics step
// toggles its renderers (meshRenderers, or the object's own renderer when that list is empty),
// and after disappearRepetitions toggles it is removed: deactivated with `deactivate`,
// destroyed otherwise. A renderer list that has been emptied (the bones of a group collected)
// holds the object where it is. Without a renderer to blink it logs the error
// "No Mesh Renderer configured." and does nothing.
//
// Without `disappear` it is deactivated at the mark (or, with goAway, nudged away and removed
// three seconds later). On removal the pooled object it is a part of (a SpawnedObject on its
// parent) hears that this part has gone, and the colliders in `colliders` are announced to the
// zones around it through the NotifyColliders of the same object, if there is one.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/rendering/renderer.h"

namespace zg::_02_Scripts::Environment {
class NotifyColliders;
class SpawnedObject;
}  // namespace zg::_02_Scripts::Environment

namespace zg::_02_Scripts::EventDriven {

class DestroyOnTime : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Collider>> colliders;  // announced on removal
  bool deactivate = false;                               // deactivate instead of destroy
  bool disappear = false;                                // blink before removal
  float disappearDuration = 1.0f;  // kept for content; the blinking counts physics steps
  int disappearRepetitions = 3;
  bool goAway = false;
  std::vector<engine::Ref<engine::Renderer>> meshRenderers;
  float timeToDestroy = 2.0f;  // seconds
  bool resetPosOnEnable = false;

  void Start() override;
  void OnEnable() override;
  void FixedUpdate() override;

  // One physics step of the blinking removal.
  void DisappearOnTime();

  template <class F>
  static void Reflect(F& f) {
    f.Field("colliders", &DestroyOnTime::colliders);
    f.Field("deactivate", &DestroyOnTime::deactivate);
    f.Field("disappear", &DestroyOnTime::disappear);
    f.Field("disappearDuration", &DestroyOnTime::disappearDuration);
    f.Field("disappearRepetitions", &DestroyOnTime::disappearRepetitions);
    f.Field("goAway", &DestroyOnTime::goAway);
    f.Field("meshRenderers", &DestroyOnTime::meshRenderers);
    f.Field("timeToDestroy", &DestroyOnTime::timeToDestroy);
    f.Field("resetPosOnEnable", &DestroyOnTime::resetPosOnEnable);
    f.Method("DisappearOnTime", &DestroyOnTime::DisappearOnTime);
  }

 private:
  // One physics step of the plain removal.
  void DeactivateOnTime();
  void GoAway();
  void AnnounceRemoval();
  bool HasLiveRenderer() const;
  void SetRenderersVisible(bool visible);

  int _i = 0;
  bool _hasNotifier = false;
  engine::Ref<engine::Renderer> _meshRenderer;
  engine::Ref<Environment::NotifyColliders> _notifier;
  engine::Ref<Environment::SpawnedObject> _parentSpawnedScript;
  bool _hasOneMeshRenderer = false;
  bool _hasMeshRenderersList = false;
  bool _meshRendOkay = false;
  float _timeCounter = 0.0f;
  engine::Vector3 _initialPos{0.0f};
  bool _initialExecution = true;
  bool _goingAway = false;
};

}  // namespace zg::_02_Scripts::EventDriven
