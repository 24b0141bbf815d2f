#include "environment/camera/camera_rules.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "pieces/configuration_error.h"
#include "platform/animation/animator.h"
#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "player/player_behaviour.h"

namespace zg::_02_Scripts::Camera {

namespace {

bool IsDog(const engine::Collider& other) {
  return other.gameObject().CompareTag("Player");
}

}  // namespace

// CameraTargetManager

void CameraTargetManager::SetUp() {
  _cameraScript = engine::CameraRig::Instance();
  _targetToUse = useSelf ? engine::Ref<engine::Transform>(&transform()) : target;
}

engine::Transform* CameraTargetManager::targetToUse() const {
  return useSelf ? &transform() : target.get();
}

void CameraTargetManager::Start() {
  SetUp();
}

void CameraTargetManager::AddTarget() {
  SetUp();
  if (considerArea && !_isPlayerOn) return;
  engine::Transform* t = _targetToUse.get();
  if (t == nullptr || _cameraScript == nullptr) return;
  if (const engine::CameraTarget* held = _cameraScript->GetTarget(t); held && !held->removing) {
    return;
  }
  _cameraScript->set_zoomToFitEnabled(isZoomRequired);
  _cameraScript->AddTarget(t, targetInfluence.x, targetInfluence.y, addDuration, targetOffset);
  engine::Log::Infof("[CameraTargetManager] '{}' comes into the camera", t->gameObject().name());
}

void CameraTargetManager::RemoveTarget() {
  SetUp();
  _timeCounter = 0.0f;
  engine::Transform* t = _targetToUse.get();
  if (t == nullptr || _cameraScript == nullptr) return;
  const engine::CameraTarget* held = _cameraScript->GetTarget(t);
  if (held == nullptr || held->removing) return;
  _cameraScript->RemoveTarget(t, removeDuration);
  engine::Log::Infof("[CameraTargetManager] '{}' leaves the camera", t->gameObject().name());
}

void CameraTargetManager::NotifyPlayerOn(bool value) {
  _isPlayerOn = value;
}

bool CameraTargetManager::IsTargetAdded() const {
  const engine::CameraRig* rig = engine::CameraRig::Instance();
  const engine::Transform* t = targetToUse();
  if (rig == nullptr || t == nullptr) return false;
  const engine::CameraTarget* held = rig->GetTarget(t);
  return held != nullptr && !held->removing && held->goalHorizontal >= 1.0f &&
         held->goalVertical >= 1.0f;
}

bool CameraTargetManager::IsTargetRemoved() const {
  const engine::CameraRig* rig = engine::CameraRig::Instance();
  if (rig == nullptr) return false;
  const engine::Transform* t = targetToUse();
  const engine::CameraTarget* held = t == nullptr ? nullptr : rig->GetTarget(t);
  return held == nullptr || held->removing;
}

void CameraTargetManager::Update() {
  if (!removeOnTime) return;
  _timeCounter += engine::Time::deltaTime();
  if (_timeCounter >= timeBeforeRemoving) RemoveTarget();
}

ZG_REGISTER_COMPONENT(CameraTargetManager);

// ChangeCameraProperty

void ChangeCameraProperty::Start() {
  _targetsToAddTransforms.clear();
  for (const auto& manager : targetsToAdd) {
    if (CameraTargetManager* m = manager.get()) {
      _targetsToAddTransforms.emplace_back(m->targetToUse());
    }
  }
}

void ChangeCameraProperty::Contact(bool inside) {
  _isPlayerInside = inside;
  for (const auto* list : {&targetsToAdd, &targetsToRemove}) {
    for (const auto& manager : *list) {
      if (CameraTargetManager* m = manager.get()) m->NotifyPlayerOn(inside);
    }
  }
}

void ChangeCameraProperty::OnTriggerEnter(engine::Collider& other) {
  if (!IsDog(other)) return;
  Contact(true);
  if (triggerType == General::DetectionType::OnEnter) Change();
}

void ChangeCameraProperty::OnTriggerStay(engine::Collider& other) {
  if (!IsDog(other)) return;
  if (triggerType == General::DetectionType::OnStay) Change();
}

void ChangeCameraProperty::OnTriggerExit(engine::Collider& other) {
  if (!IsDog(other)) return;
  Contact(false);
  if (triggerType == General::DetectionType::OnExit) Change();
}

void ChangeCameraProperty::Change() {
  _cameraToUse = engine::CameraRig::Instance();
  if (targetsToAdd.empty() && targetsToRemove.empty()) return;
  Add();
  Remove();
}

void ChangeCameraProperty::Add() {
  if (checkForPlayer && !_isPlayerInside) return;
  if (exclusiveTargets && _cameraToUse != nullptr) {
    // Gather first: removing through a manager changes the rig's list.
    std::vector<CameraTargetManager*> others;
    for (const engine::CameraTarget& held : _cameraToUse->targets()) {
      engine::Transform* t = held.transform.get();
      if (t == nullptr || held.removing || t->gameObject().CompareTag("Player")) continue;
      const bool listed =
          std::any_of(_targetsToAddTransforms.begin(), _targetsToAddTransforms.end(),
                      [t](const engine::Ref<engine::Transform>& r) { return r.get() == t; });
      if (listed) continue;
      if (auto* manager = t->gameObject().GetComponent<CameraTargetManager>()) {
        others.push_back(manager);
      }
    }
    for (CameraTargetManager* manager : others) manager->RemoveTarget();
  }
  if (!targetsToAdd.empty()) {
    if (useZoom && _cameraToUse != nullptr && !_cameraToUse->zoomToFitEnabled()) {
      _cameraToUse->set_zoomToFitEnabled(true);
    }
    std::erase_if(targetsToAdd, [](const engine::Ref<CameraTargetManager>& m) { return !m; });
    for (const auto& manager : targetsToAdd) manager->AddTarget();
  } else if (auto* own = gameObject().GetComponent<CameraTargetManager>()) {
    own->AddTarget();
  }
}

void ChangeCameraProperty::Remove() {
  std::erase_if(targetsToRemove, [](const engine::Ref<CameraTargetManager>& m) { return !m; });
  for (const auto& manager : targetsToRemove) manager->RemoveTarget();
}

ZG_REGISTER_COMPONENT(ChangeCameraProperty);

// ChangeBoundariesSmooth

void ChangeBoundariesSmooth::Start() {
  camera2D = gameObject().GetComponent<engine::CameraRig>();
  if (!camera2D) {
    Environment::ReportConfigurationError(*this, "ChangeBoundariesSmooth",
                                          "There is no camera rig on this object");
    set_enabled(false);
  }
}

void ChangeBoundariesSmooth::LateUpdate() {
  engine::CameraRig* rig = camera2D.get();
  if (rig == nullptr) return;
  const auto& held = rig->targets();
  if (held.size() < 2) return;
  const engine::Vector3 a = held[0].position();
  const engine::Vector3 b = held[1].position();
  const float distance = glm::distance(engine::Vector2{a.x, a.y}, engine::Vector2{b.x, b.y});
  if (distance <= maxTargetsDistance && distance >= minTargetDistance) return;
  std::vector<engine::Transform*> drop;
  for (const engine::CameraTarget& target : held) {
    engine::Transform* t = target.transform.get();
    if (t == nullptr) continue;
    const engine::GameObject& object = t->gameObject();
    if (object.CompareTag("Player") || object.CompareTag("GhostPlayer")) continue;
    drop.push_back(t);
  }
  for (engine::Transform* t : drop) {
    engine::Log::Infof(
        "[ChangeBoundariesSmooth] the camera's targets are {:.1f} apart: '{}' dropped", distance,
        t->gameObject().name());
    rig->RemoveTarget(t, 0.0f);
  }
}

ZG_REGISTER_COMPONENT(ChangeBoundariesSmooth);

// SetCamera2DBoundaries

void SetCamera2DBoundaries::Start() {
  engine::CameraRig* rig = engine::CameraRig::Instance();
  auto* zone = gameObject().GetComponent<engine::CameraBoundaryZone>();
  if (rig == nullptr || zone == nullptr) return;
  const engine::CameraBoundaries& level = rig->boundaries;
  engine::CameraBoundaries& own = zone->boundaries;
  if (autoLeft && level.useLeft) {
    own.useLeft = true;
    own.left = level.left;
  }
  if (autoRight && level.useRight) {
    own.useRight = true;
    own.right = level.right;
  }
  if (autoTop && level.useTop) {
    own.useTop = true;
    own.top = level.top;
  }
  if (autoBottom && level.useBottom) {
    own.useBottom = true;
    own.bottom = level.bottom;
  }
}

ZG_REGISTER_COMPONENT(SetCamera2DBoundaries);

// CameraEmphasis

void CameraEmphasis::Start() {}

void CameraEmphasis::OnTriggerEnter(engine::Collider& other) {
  if (!IsDog(other)) return;
  if (oneLife && activated_) return;
  activated_ = true;
  if (auto* dog = Player::PlayerBehaviour::Instance()) {
    if (engine::Animator* anim = dog->animator.get()) {
      anim->SetBool(Player::PlayerBehaviour::Idle, true);
      anim->SetBool(Player::PlayerBehaviour::Running, false);
    }
    // The dog waits while the camera looks away; EmphasisEnd lets it go.
    if (!dog->frozen) {
      dog->Freeze();
      frozeDog_ = true;
      // A frozen dog slides on; it should stand while the camera looks away.
      if (auto* body = dog->gameObject().GetComponent<engine::Rigidbody>()) {
        body->SetVelocityOnAxis(0, 0.0f);
      }
    }
  }
  engine::Log::Infof("[CameraEmphasis] '{}' plays its camera sequence", gameObject().name());
  if (engine::CameraCinematics* cinematics = Cinematics.get()) {
    engine::Ref<CameraEmphasis> self(this);
    cinematics->Play([self] {
      if (self) self->EmphasisEnd();
    });
  } else {
    EmphasisEnd();
  }
}

void CameraEmphasis::EmphasisEnd() {
  if (auto* dog = Player::PlayerBehaviour::Instance()) {
    if (engine::Animator* anim = dog->animator.get()) {
      anim->SetBool(Player::PlayerBehaviour::Idle, false);
      anim->SetBool(Player::PlayerBehaviour::Running, true);
    }
    if (frozeDog_) dog->UnFreeze();
  }
  frozeDog_ = false;
}

ZG_REGISTER_COMPONENT(CameraEmphasis);

}  // namespace zg::_02_Scripts::Camera
