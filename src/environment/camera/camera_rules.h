// Level pieces that change what the camera rig frames (platform/camera/camera_rig.h):
//
//   CameraTargetManager     one object that can become a camera target: adds itself (or its
//                           `target`) to the rig and takes itself out again, on request, on a
//                           timer, or only while the dog is in the zone that drives it
//   ChangeCameraProperty    a trigger zone that adds and removes managers' targets when the dog
//                           enters, stays or leaves; an exclusive zone drops every other managed
//                           target first (never the dog)
//   ChangeBoundariesSmooth  on the rig's object: when the first two targets drift too far apart
//                           (or too close), every target but the dog is dropped at once
//   SetCamera2DBoundaries   on a boundary zone (CameraBoundaryZone): copies the level's
//                           boundaries into the zone's sides that are set to follow them
//   CameraEmphasis          a trigger zone that stops the dog and plays a camera sequence
//
// Managers only ask the rig and check its list before acting, so repeated requests are harmless.
#pragma once

#include <vector>

#include "common/enums.h"
#include "environment/camera/i_camera_target.h"
#include "platform/camera/camera_rig.h"
#include "platform/camera/camera_zones.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/physics/collider.h"

namespace zg::_02_Scripts::Camera {

class CameraTargetManager : public engine::Component, public ICameraTarget {
 public:
  bool removeOnTime = false;
  float timeBeforeRemoving = 0.0f;
  engine::Ref<engine::Transform> target;  // the target when useSelf is false
  bool useSelf = true;
  float removeDuration = 0.2f;
  bool isZoomRequired = false;  // the rig's zoom-to-fit is switched to this when adding
  bool considerArea = false;    // add only while the dog is in the zone that notifies this
  engine::Vector2 targetOffset{0.0f, 3.0f};
  engine::Vector2 targetInfluence{1.0f, 1.0f};
  float addDuration = 1.3f;

  void AddTarget() override;
  void RemoveTarget() override;
  void NotifyPlayerOn(bool value) override;
  // The rig holds the target with both influence goals at least 1.
  bool IsTargetAdded() const;
  // A rig exists and does not hold the target.
  bool IsTargetRemoved() const;
  // The transform this manager puts into the camera (null without one).
  engine::Transform* targetToUse() const;
  bool isPlayerOn() const { return _isPlayerOn; }

  void Start() override;
  void Update() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("removeOnTime", &CameraTargetManager::removeOnTime);
    f.Field("timeBeforeRemoving", &CameraTargetManager::timeBeforeRemoving);
    f.Field("target", &CameraTargetManager::target);
    f.Field("useSelf", &CameraTargetManager::useSelf);
    f.Field("removeDuration", &CameraTargetManager::removeDuration);
    f.Field("isZoomRequired", &CameraTargetManager::isZoomRequired);
    f.Field("considerArea", &CameraTargetManager::considerArea);
    f.Field("targetOffset", &CameraTargetManager::targetOffset);
    f.Field("targetInfluence", &CameraTargetManager::targetInfluence);
    f.Field("addDuration", &CameraTargetManager::addDuration);
    f.Method("AddTarget", &CameraTargetManager::AddTargetFromContent);
    f.Method("RemoveTarget", &CameraTargetManager::RemoveTargetFromContent);
  }

 private:
  void AddTargetFromContent() { AddTarget(); }
  void RemoveTargetFromContent() { RemoveTarget(); }
  void SetUp();

  bool _isPlayerOn = false;
  engine::CameraRig* _cameraScript = nullptr;
  engine::Ref<engine::Transform> _targetToUse;
  float _timeCounter = 0.0f;
};

class ChangeCameraProperty : public engine::Component {
 public:
  bool exclusiveTargets = false;
  General::DetectionType triggerType = General::DetectionType::OnEnter;
  std::vector<engine::Ref<CameraTargetManager>> targetsToAdd;
  std::vector<engine::Ref<CameraTargetManager>> targetsToRemove;
  bool useZoom = false;
  bool checkForPlayer = false;

  bool isPlayerInside() const { return _isPlayerInside; }

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("exclusiveTargets", &ChangeCameraProperty::exclusiveTargets);
    f.Field("triggerType", &ChangeCameraProperty::triggerType);
    f.Field("targetsToAdd", &ChangeCameraProperty::targetsToAdd);
    f.Field("targetsToRemove", &ChangeCameraProperty::targetsToRemove);
    f.Field("useZoom", &ChangeCameraProperty::useZoom);
    f.Field("checkForPlayer", &ChangeCameraProperty::checkForPlayer);
  }

 private:
  void Contact(bool inside);
  void Change();
  void Add();
  void Remove();

  bool _isPlayerInside = false;
  engine::CameraRig* _cameraToUse = nullptr;
  std::vector<engine::Ref<engine::Transform>> _targetsToAddTransforms;
};

class ChangeBoundariesSmooth : public engine::Component {
 public:
  float maxTargetsDistance = 20.0f;
  float minTargetDistance = 0.0f;

  void Start() override;
  void LateUpdate() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("maxTargetsDistance", &ChangeBoundariesSmooth::maxTargetsDistance);
    f.Field("minTargetDistance", &ChangeBoundariesSmooth::minTargetDistance);
  }

 private:
  engine::Ref<engine::CameraRig> camera2D;
};

class SetCamera2DBoundaries : public engine::Component {
 public:
  bool autoLeft = true;
  bool autoRight = true;
  bool autoTop = true;
  bool autoBottom = false;

  void Start() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("autoLeft", &SetCamera2DBoundaries::autoLeft);
    f.Field("autoRight", &SetCamera2DBoundaries::autoRight);
    f.Field("autoTop", &SetCamera2DBoundaries::autoTop);
    f.Field("autoBottom", &SetCamera2DBoundaries::autoBottom);
  }
};

class CameraEmphasis : public engine::Component {
 public:
  engine::Ref<engine::CameraCinematics> Cinematics;  // optional: the sequence to play
  bool oneLife = false;                              // play once per level

  // The sequence has ended: the dog runs again.
  void EmphasisEnd();
  bool activated() const { return activated_; }

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("Cinematics", &CameraEmphasis::Cinematics);
    f.Field("oneLife", &CameraEmphasis::oneLife);
    f.Method("EmphasisEnd", &CameraEmphasis::EmphasisEnd);
  }

 private:
  bool activated_ = false;
  bool frozeDog_ = false;
};

}  // namespace zg::_02_Scripts::Camera
