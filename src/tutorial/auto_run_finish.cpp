#include "tutorial/auto_run_finish.h"

#include <algorithm>
#include <cmath>

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"

namespace zg {

void AutoRunFinish::Awake() {
  if (instance_ && instance_.get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  instance_ = this;
  Setup();
}

void AutoRunFinish::OnDestroy() {
  if (instance_.get() == this) instance_.reset();
}

void AutoRunFinish::Setup() {
  _rb = GetComponent<engine::Rigidbody>();
  _initPos = transform().position();
}

void AutoRunFinish::Start() {
  framePos = 0;
  frameCount = 0;
  deltaPos = 0.0f;
  firstFramePos = transform().position();
  secondFramePos = firstFramePos;
}

void AutoRunFinish::Update() {
  MyUpdate();
}

void AutoRunFinish::MyUpdate() {
  if (animator && _rb) animator->SetFloat(VerticalVelocity, _rb->velocity().y);
  if (!measureDistance) return;
  frameCount += 1;
  if (frameCount < framesBetweenPos) return;
  frameCount = 0;
  if (framePos == 0) {
    secondFramePos = transform().position();
    framePos = 1;
  } else {
    firstFramePos = transform().position();
    framePos = 0;
  }
  deltaPos = glm::distance(firstFramePos, secondFramePos);
}

void AutoRunFinish::FixedUpdate() {
  mustRun = true;
  Run();
}

void AutoRunFinish::Run() {
  engine::Animator* anim = animator.get();
  if (anim != nullptr) anim->SetBool(Running, true);
  velocity = std::min(velocity, maxVelocity);
  if (anim != nullptr) {
    anim->SetBool(StunnedL, false);
    anim->SetBool(StunnedR, false);
    anim->SetBool(Hit, false);
  }
  if (innerDog) {
    const engine::Vector3 euler = innerDog->localEulerAngles();
    innerDog->set_localEulerAngles({euler.x, rightAngle, euler.z});
  }
  isRunning = true;
  direction = 1;
  if (!_rb) return;
  const engine::Vector3 v = _rb->velocity();
  const float horizontal = std::abs(v.x);
  if (horizontal < maxSpeed) _rb->set_velocity({velocity, v.y, 0.0f});
  if (anim != nullptr) {
    const float speed = std::abs(_rb->velocity().x);
    anim->SetFloat(HorizontalVelocity, speed < 0.1f ? 0.0f : speed);
  }
}

ZG_REGISTER_COMPONENT(AutoRunFinish);

}  // namespace zg
