/*
 * Drives the dog in three stages. Update reads the button, queues a jump in the `jump` flag and
 * tests for ground; FixedUpdate turns the flag into velocity and shapes the fall; LateUpdate times
 * the stay in the air using the ground state just found. ResetMovement lets the level controller
 * clear motion after moving the dog.
 */
#include "runner/runner_player_behaviour.h"

#include <cmath>

#include "common/pref_keys.h"
#include "platform/base/prefs.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/scene_loader.h"
#include "platform/physics/physics.h"
#include "runner/hit_event.h"
#include "runner/runner_random.h"
#include "shell/sound_manager.h"

namespace zg::_02_Scripts::Runner {

namespace {
void PlayEffect(const char* name) {
  if (auto* sound = GameManager::SoundManager::Instance()) sound->PlayEffect(name);
}
}  // namespace

void RunnerPlayerBehaviour::Awake() {
  if (instance_ && instance_.get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  instance_ = this;
  _rb = GetComponent<engine::Rigidbody>();
}

void RunnerPlayerBehaviour::OnDestroy() {
  // Only the registered dog clears the handle, so a duplicate destroying itself leaves the first
  // one in place.
  if (instance_.get() == this) instance_ = nullptr;
}

void RunnerPlayerBehaviour::Start() {
  if (engine::PlayerPrefs::GetInt(PrefKeys::DEV_RUNNER_AUTO_JUMP, 0) == 1) autoJump = true;
  SetBool("running", true);
  // Read once: a template assigned after Start does not switch the markers on.
  hasJumpPath = static_cast<bool>(jumpPath);
}

void RunnerPlayerBehaviour::SetBool(const char* name, bool value) {
  if (engine::Animator* a = animator.get()) a->SetBool(name, value);
}

void RunnerPlayerBehaviour::SetFloat(const char* name, float value) {
  if (engine::Animator* a = animator.get()) a->SetFloat(name, value);
}

void RunnerPlayerBehaviour::Update() {
  engine::Rigidbody* body = _rb.get();
  const engine::Vector3 v = body != nullptr ? body->velocity() : engine::Vector3{};
  SetFloat("vertical_velocity", v.y);
  // `grounded` still holds the previous frame's result here, because the ground test comes further
  // down.
  if (engine::Input::GetButtonDown("Jump") && grounded) {
    jump = true;
    ++playerJumps_;
    if (engine::Transform* inner = innerDog.get()) {
      // Levels the inner model for the jump while keeping the way it faces.
      const float yaw = inner->localEulerAngles().y;
      inner->set_localEulerAngles({0.0f, yaw, 0.0f});
    }
  }
  // Sets the same flag as the button but leaves playerJumps_ alone, so an automatic jump does not
  // count as the player's.
  if (autoJump && grounded && !jump && DangerAhead()) jump = true;
  if (engine::Input::GetButtonUp("Jump")) {
    jump = false;
    SetBool("jump", false);
  }
  const engine::Vector3 feet =
      centerOfGravity ? centerOfGravity->position() : transform().position();
  const bool wasGrounded = grounded;
  // Triggers are ignored, so standing in a pickup or hit volume does not count as ground.
  grounded = engine::Physics::CheckSphere(feet, groundRadius, groundedLayer,
                                          engine::QueryTriggerInteraction::Ignore);
  if (grounded && !wasGrounded) PlayEffect("dogLand");
  SetBool("grounded", grounded);
  SetFloat("vertical_velocity", v.y);
  // Speeds under 0.1 are reported as 0, and the sign is dropped.
  SetFloat("horizontal_velocity", std::fabs(v.x) < 0.1f ? 0.0f : std::fabs(v.x));
}

void RunnerPlayerBehaviour::FixedUpdate() {
  mustRun = true;
  engine::Rigidbody* body = _rb.get();
  if (body == nullptr) return;
  const float step = engine::Time::fixedDeltaTime();
  const float gravity = engine::Physics::gravity().y;
  engine::Vector3 v = body->velocity();
  // Forward speed is imposed on every step, so a collision or reset slows the dog only until the
  // next one; z is held at 0.
  v = {maxVelocity, v.y, 0.0f};
  if (jump) {
    PlayEffect(RunnerRandom::Range(0, 1) == 0 ? "dogJumpA" : "dogJumpB");
    SetBool("jump", true);
    v.y = jumpVelocity;
    // Takes a little off the launch: with gravity -10, multiplier 2 and a 0.02 s step, 6.8 - 10 *
    // 2 / 4 * 0.02 = 6.7.
    v.y += gravity * lowJumpMultiplier / 4.0f * step;
    jump = false;
  }
  // Applied only while falling and on top of the body's normal gravity, which makes the descent
  // steeper than the rise.
  if (v.y < 0.0f) v.y += gravity * lowJumpMultiplier * step;
  if (v.y <= limitVelocity) v.y = limitVelocity;
  body->set_velocity(v);
  if (!grounded && hasJumpPath) {
    engine::Instantiate(jumpPath, transform().position(), transform().rotation());
  }
}

void RunnerPlayerBehaviour::LateUpdate() {
  // One continuous time in the air, in seconds of play: landing starts it again, so jumps do not
  // add up, and the frame rate does not change it.
  if (grounded) {
    if (endCollisionObject) endCollisionObject->SetActive(false);
    _notGroundedCount = 0.0f;
    return;
  }
  _notGroundedCount += engine::Time::deltaTime();
  if (_notGroundedCount > maxTimeNotGrounded) {
    if (endCollisionObject) endCollisionObject->SetActive(true);
    // Timing starts over, so a dog still in the air sets the object active again after another
    // full interval.
    _notGroundedCount = 0.0f;
  }
}

bool RunnerPlayerBehaviour::DangerAhead() const {
  const engine::Vector3 here = transform().position();
  // No ground a little ahead: a gap or water.
  if (!engine::Physics::Raycast({here.x + 1.4f, here.y + 0.5f, 0.0f}, {0.0f, -1.0f, 0.0f}, 1.5f,
                                groundedLayer, engine::QueryTriggerInteraction::Ignore)) {
    return true;
  }
  // Triggers are included here, unlike in the ground ray, so hit volumes that are triggers are
  // found. The dog's own endCollisionObject is left out below, or it could pass for an obstacle.
  const auto ahead = engine::Physics::OverlapBox(
      {here.x + 1.3f, here.y + 0.4f, 0.0f}, {0.7f, 0.3f, 0.5f}, engine::IdentityRotation(),
      engine::Physics::kAllLayers, engine::QueryTriggerInteraction::Collide);
  for (const engine::Collider* collider : ahead) {
    const engine::GameObject& object = collider->gameObject();
    if (&object != endCollisionObject.get() && object.GetComponent<HitEvent>() != nullptr) {
      return true;
    }
  }
  return false;
}

void RunnerPlayerBehaviour::ResetMovement() {
  if (engine::Rigidbody* body = _rb.get()) body->set_velocity({0.0f, 0.0f, 0.0f});
  // Drops a queued jump, which would otherwise launch the dog right after it is put back. Running
  // resumes by itself on the next FixedUpdate.
  jump = false;
  SetBool("grounded", true);
  if (engine::Animator* a = animator.get()) a->Play(movementState);
}

ZG_REGISTER_COMPONENT(RunnerPlayerBehaviour);

}  // namespace zg::_02_Scripts::Runner
