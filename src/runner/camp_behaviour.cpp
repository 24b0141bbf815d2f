#include "runner/camp_behaviour.h"

#include <cmath>

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "runner/runner_random.h"
#include "shell/sound_manager.h"

namespace zg::_02_Scripts::Runner {

namespace {

constexpr float kArrived = 0.01f;

void PlayEffect(const char* name) {
  if (auto* sound = GameManager::SoundManager::Instance()) sound->PlayEffect(name);
}

}  // namespace

void CampBehaviour::Awake() {
  if (instance_ && instance_.get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  instance_ = this;
}

void CampBehaviour::OnDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

void CampBehaviour::Start() {
  engine::Time::set_timeScale(1.0f);
  _initialTimeCounter = 0.0f;
  if (engine::Transform* parent = pointsParent.get()) {
    for (engine::Transform* child : parent->children()) {
      if (child->gameObject().activeInHierarchy()) _movementPoints.emplace_back(child);
    }
  }
  while (_timeToWaitAtPoint.size() < _movementPoints.size()) {
    _timeToWaitAtPoint.push_back(defaultWaitTime);
  }
  _nextPosition = transform().position();
  _currentPosition = _nextPosition;
}

void CampBehaviour::SetBool(const std::string& name, bool value) {
  if (engine::Animator* a = animator.get(); a != nullptr && !name.empty()) a->SetBool(name, value);
}

void CampBehaviour::SetFloat(const char* name, float value) {
  if (engine::Animator* a = animator.get()) a->SetFloat(name, value);
}

void CampBehaviour::FixedUpdate() {
  const float step = engine::Time::fixedDeltaTime();
  if (_initialTimeCounter < initialWait) {
    _initialTimeCounter += step;
    return;
  }
  _currentPosition = transform().position();
  const engine::Vector3 toTarget = _nextPosition - _currentPosition;
  const float distance = glm::length(toTarget);
  if (distance < kArrived) {
    if (hasToAnimate) {
      SetBool(_animationName, true);
      return;
    }
    SetBool(_animationName, false);
    SetFloat("horizontal_velocity", 0.0f);
    if (_movementPoints.empty()) return;  // no spots: the dog stands still
    _timeCounter += step;
    if (_timeCounter > _timeToWaitAtPoint[static_cast<std::size_t>(_nextIndex)]) {
      _timeCounter = 0.0f;
      _nextIndex = RunnerRandom::Range(0, static_cast<int>(_movementPoints.size()) - 1);
      if (const auto& spot = _movementPoints[static_cast<std::size_t>(_nextIndex)]) {
        _nextPosition = spot->position();
      }
      if (!animationNames.empty()) {
        _animationName =
            animationNames[RunnerRandom::Range(0, static_cast<int>(animationNames.size()) - 1)];
      }
      // Face the target: the drawn dog looks right at no turn and left at half a turn.
      const float dx = _nextPosition.x - _currentPosition.x;
      if (std::fabs(dx) >= kArrived)
        transform().set_eulerAngles({0.0f, dx < 0 ? 180.0f : 0.0f, 0.0f});
    }
    return;
  }
  if (stopped) return;
  SetFloat("horizontal_velocity", 2.0f);
  hasToAnimate = true;
  const float move = speed * step;
  if (move >= distance) {
    transform().set_position(_nextPosition);
  } else {
    transform().set_position(_currentPosition + toTarget * (move / distance));
  }
}

void CampAnimationEvents::NotifyAnimationEnd() {
  if (CampBehaviour* dog = CampBehaviour::Instance()) dog->hasToAnimate = false;
  if (digParticles && digParticles->activeSelf()) digParticles->SetActive(false);
}

void CampAnimationEvents::PlayBarkEffects() {
  PlayEffect("bark");
}

void CampAnimationEvents::PlaySniffEffects() {
  PlayEffect(RunnerRandom::Range(0, 1) == 0 ? "dogSniffA" : "dogSniffB");
}

void CampAnimationEvents::PlayDigEffects() {
  if (digParticles) digParticles->SetActive(true);
  PlayEffect("dig");
}

void CampAnimationEvents::Step1() {
  PlayEffect("runStep1");
}
void CampAnimationEvents::Step2() {
  PlayEffect("runStep2");
}
void CampAnimationEvents::Step3() {
  PlayEffect("runStep3");
}

ZG_REGISTER_COMPONENT(CampBehaviour);
ZG_REGISTER_COMPONENT(CampAnimationEvents);

}  // namespace zg::_02_Scripts::Runner
