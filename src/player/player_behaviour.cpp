#include "player/player_behaviour.h"

#include <cmath>

#include "common/layers.h"
#include "common/pref_keys.h"
#include "pieces/side_contact.h"
#include "platform/base/prefs.h"
#include "platform/base/random.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/physics/physics.h"
#include "player/buttons_input.h"
#include "player/dog_skills.h"
#include "player/joystick_input.h"
#include "shell/sound_manager.h"

namespace zg::_02_Scripts::Player {

using engine::Vector3;

namespace {

void PlaySound(const std::string& name) {
  if (auto* sound = GameManager::SoundManager::Instance()) sound->PlayEffect(name);
}

bool CoinFlip() {
  return engine::Random::Range(0, 1) == 0;
}

}  // namespace

void PlayerBehaviour::Awake() {
  if (instance_ && instance_.get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  instance_ = this;
  Layers::ApplyCollisionMatrix();
  _rb = GetComponent<engine::Rigidbody>();
  _initPos = transform().position();
}

void PlayerBehaviour::OnDestroy() {
  if (instance_.get() == this) instance_.reset();
}

void PlayerBehaviour::Start() {
  SetControlMode(defaultControllerMode);
  _framePos = 0;
  _firstFramePos = transform().position();
  dogCollider = GetComponent<engine::Collider>();
}

void PlayerBehaviour::SetControlMode(const std::string& modeName) {
  const std::string mode = engine::PlayerPrefs::GetString(PrefKeys::TYPE_CONTROL, modeName);
  if (mode == "Buttons") {
    controlMode = "Buttons";
    controller = std::make_shared<ButtonsInput>();
  } else {
    controlMode = "Joystick";
    controller = std::make_shared<JoystickInput>();
  }
}

void PlayerBehaviour::Update() {
  engine::Physics::IgnoreLayerCollision(Layers::kPlayer, Layers::kCollectible, isImmune);

  engine::Rigidbody* body = _rb.get();
  engine::Animator* anim = animator.get();
  if (body != nullptr) {
    const Vector3 v = body->velocity();
    const float horizontal = std::hypot(v.x, v.z);
    if (anim != nullptr) {
      anim->SetFloat(VerticalVelocity, v.y);
      anim->SetFloat(HorizontalVelocity, horizontal < 0.1f ? 0.0f : horizontal);
    }
    rbSpeed = horizontal;
  }

  if (!frozen && !freezeJump) {
    if (engine::Input::GetButtonDown("Jump")) {
      if (grounded) {
        jumpCount = 0;
        jump = true;
        StandModelUpright();
        if (isJumpTutorialEnabled && feedBackEvents) feedBackEvents("HideJump");
      } else if (doubleJumpAllowed && jumpCount == 0) {
        jumpCount = 1;
        jump = true;
        StandModelUpright();
        PlaySound("dogSuperJump");
        if (fxJump) fxJump->Play();
        if (isDoubleJumpTutorialEnabled && feedBackEvents) feedBackEvents("HideDoubleJump");
      }
    }
    if (engine::Input::GetButtonUp("Jump")) {
      jump = false;
      if (anim != nullptr) anim->SetBool(Jump, false);
    }
  }

  const bool wasGrounded = grounded;
  const Vector3 centre = centerOfGravity ? centerOfGravity->position() : transform().position();
  grounded = engine::Physics::CheckSphere(centre, groundRadius, groundedLayer,
                                          engine::QueryTriggerInteraction::Ignore);
  if (grounded && !wasGrounded) {
    const bool water = engine::Physics::CheckSphere(centre, groundRadius, waterLayer,
                                                    engine::QueryTriggerInteraction::Ignore);
    PlaySound(water ? "WaterSplash" : "dogLand");
  }
  if (anim != nullptr) anim->SetBool(Grounded, grounded);
}

void PlayerBehaviour::StandModelUpright() {
  if (!innerDog) return;
  const Vector3 euler = innerDog->localEulerAngles();
  innerDog->set_localEulerAngles({0.0f, euler.y, 0.0f});
}

void PlayerBehaviour::FixedUpdate() {
  _currentPos = transform().position();
  if (frozen || SkillIsStarting()) return;
  engine::Rigidbody* body = _rb.get();
  engine::Animator* anim = animator.get();
  const float step = engine::Time::fixedDeltaTime();
  const Vector3 gravity = engine::Physics::gravity();

  if (body != nullptr) {
    if (mustTrampolineJump) {
      if (anim != nullptr) anim->SetBool(Jump, true);
      body->SetVelocityOnAxis(1, trampolineVelocity);
      mustTrampolineJump = false;
    }
    if (inTrampoline && body->velocity().y < 0.0f) {
      body->set_velocity(body->velocity() + gravity * lowJumpMultiplier * step);
    }

    const float vy = body->velocity().y;
    if (vy < 0.0f && vy <= limitVelocity) {
      body->SetVelocityOnAxis(1, limitVelocity);
    } else if (vy > 0.0f && vy > limitUpVelocity) {
      body->SetVelocityOnAxis(1, limitUpVelocity);
    }
  }

  if (_measureDistance) {
    _firstFramePos = _currentPos;
    _frameCount += 1;
    if (_frameCount >= framesBetweenPos) {
      _frameCount = 0;
      if (_framePos == 0) {
        _secondFramePos = transform().position();
        _framePos = 1;
      } else {
        _firstFramePos = transform().position();
        _framePos = 0;
      }
    }
  }

  if (!freezeMovement) Run();
  if (!freezeJump) DoJump();

  if (grounded) {
    if (endCollisionObject) endCollisionObject->SetActive(false);
  } else {
    _notGroundedCount += step;
  }
  if (_notGroundedCount > maxTimeNotGrounded) {
    if (endCollisionObject) endCollisionObject->SetActive(true);
    _notGroundedCount = 0.0f;
  }
}

void PlayerBehaviour::Run() {
  engine::Animator* anim = animator.get();
  // "running" is cleared first and set again when the dog runs; it is written once, with its
  // final value, because the animator takes a bool that passes through false within a frame as
  // false for that frame's transitions, which would drop the run cycle every step.
  bool running = false;

  float x = _automove ? 1.0f : (controller ? controller->GetX() : 0.0f);
  if (x >= 0.1f) {
    direction = 1;
  } else if (x <= -0.1f) {
    direction = -1;
  }

  if (checkPlatformOnSideCollider) {
    engine::Transform& side = checkPlatformOnSideCollider->transform();
    Vector3 local = side.localPosition();
    const float offset = std::abs(local.x) * static_cast<float>(direction);
    if (local.x != offset) {
      local.x = offset;
      side.set_localPosition(local);
    }
  }

  if (collidingPlatformOnSide) {
    _measureDistance = true;
    _deltaPos = glm::distance(_firstFramePos, _secondFramePos);
    if (anim != nullptr) {
      anim->SetBool(Running, running);
      anim->SetBool(Hit, std::abs(x) > 0.001f && _deltaPos < 0.01f);
    }
    return;
  }

  if (std::abs(x) > 0.01f && anim != nullptr) {
    anim->SetBool(StunnedL, false);
    anim->SetBool(StunnedR, false);
    anim->SetBool(Hit, false);
  }

  if (x >= 0.1f) {
    if (innerDog) innerDog->set_localEulerAngles({0.0f, rightAngle, 0.0f});
    running = true;
    isRunning = true;
    direction = 1;
  } else if (x <= -0.1f) {
    if (innerDog) innerDog->set_localEulerAngles({0.0f, leftAngle, 0.0f});
    running = true;
    isRunning = true;
    direction = -1;
  } else {
    if (anim != nullptr) anim->SetBool(Idle, true);
    isRunning = false;
    x = 0.0f;
  }
  if (anim != nullptr) anim->SetBool(Running, running);

  if (engine::Rigidbody* body = _rb.get()) {
    body->set_velocity({x * velocity, body->velocity().y, 0.0f});
  }
}

void PlayerBehaviour::DoJump() {
  if (inTrampoline || _automove) return;
  engine::Rigidbody* body = _rb.get();
  if (body == nullptr) return;
  if (jump) {
    PlaySound(CoinFlip() ? "dogJumpA" : "dogJumpB");
    if (animator) animator->SetBool(Jump, true);
    body->SetVelocityOnAxis(1, jumpVelocity);
    jump = false;
  }
  const float step = engine::Time::fixedDeltaTime();
  const Vector3 gravity = engine::Physics::gravity();
  const float vy = body->velocity().y;
  if (vy < 0.0f) {
    body->set_velocity(body->velocity() + gravity * lowJumpMultiplier * step);
  } else if (vy > 0.0f && !engine::Input::GetButton("Jump")) {
    body->set_velocity(body->velocity() + gravity * fallMultiplier * step);
  }
}

bool PlayerBehaviour::SkillIsStarting() const {
  const DogSkills* skills = DogSkills::Instance();
  return skills != nullptr &&
         (skills->startingBark || skills->startingSniff || skills->startingDig);
}

void PlayerBehaviour::SetCollisionStatus(bool value) {
  collidingPlatformOnSide = value;
  _measureDistance = value;
  _deltaPos = glm::distance(_firstFramePos, _secondFramePos);
  if (_deltaPos < 0.01f && animator) animator->SetBool(Hit, value);
}

void PlayerBehaviour::ResetPlayer(engine::Transform* resetTransform) {
  if (auto* skills = DogSkills::Instance()) skills->StopDig();
  if (engine::Animator* anim = animator.get()) {
    anim->SetBool(StunnedL, false);
    anim->SetBool(StunnedR, false);
    anim->SetBool(Sniffing, false);
    anim->SetBool(Bark, false);
    anim->SetBool(Hit, false);
  }
  transform().set_position(resetTransform != nullptr ? resetTransform->position() : _initPos);
}

void PlayerBehaviour::ResetMovement() {
  jump = false;
  mustTrampolineJump = false;
  isRunning = false;
  if (engine::Rigidbody* body = _rb.get()) body->set_velocity({0.0f, 0.0f, 0.0f});
  if (engine::Animator* anim = animator.get()) {
    anim->SetBool(Jump, false);
    anim->SetBool(Running, false);
    anim->SetBool(Idle, true);
  }
}

void PlayerBehaviour::SetAutoMovment() {
  _automove = true;
}

void PlayerBehaviour::Freeze() {
  frozen = true;
  if (engine::Rigidbody* body = _rb.get()) {
    const Vector3 v = body->velocity();
    if (v != Vector3{0.0f}) body->set_velocity(v * 0.5f);
  }
  if (engine::Animator* anim = animator.get()) {
    anim->SetBool(Idle, true);
    anim->SetBool(Running, false);
  }
}

void PlayerBehaviour::UnFreeze() {
  frozen = false;
  if (engine::Animator* anim = animator.get()) {
    anim->SetBool(Idle, false);
    anim->SetBool(Running, true);
  }
}

void PlayerBehaviour::FreezeMovement() {
  freezeMovement = true;
  if (engine::Animator* anim = animator.get()) {
    anim->SetBool(Idle, true);
    anim->SetBool(Running, false);
  }
}

void PlayerBehaviour::UnFreezeMovement() {
  freezeMovement = false;
}

void PlayerBehaviour::FreezeJump() {
  freezeJump = true;
}

void PlayerBehaviour::UnFreezeJump() {
  freezeJump = false;
}

void PlayerBehaviour::TrampolineJump(float launchVelocity) {
  trampolineVelocity = launchVelocity;
  mustTrampolineJump = true;
}

void PlatformCollisionDetection::OnTriggerEnter(engine::Collider& other) {
  if (auto* dog = PlayerBehaviour::Instance()) dog->SetCollisionStatus(true);
  if (auto* wall = other.GetComponent<Environment::ISideContact>()) wall->SetCollisionStatus(true);
}

void PlatformCollisionDetection::OnTriggerExit(engine::Collider& other) {
  if (auto* dog = PlayerBehaviour::Instance()) dog->SetCollisionStatus(false);
  if (auto* wall = other.GetComponent<Environment::ISideContact>()) {
    wall->SetCollisionStatus(false);
  }
}

ZG_REGISTER_COMPONENT(PlayerBehaviour);
ZG_REGISTER_COMPONENT(PlatformCollisionDetection);

}  // namespace zg::_02_Scripts::Player
