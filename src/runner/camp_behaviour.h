// The camp's dog: after a short first wait it walks between the spots (the active children of
// pointsParent), waits at each, and at each spot it walked to plays one random action (bark,
// sniff or dig: a bool animation parameter of animationNames) until the clip reports its end
// (CampAnimationEvents). One live instance; a second destroys itself at creation.
#pragma once

#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "shell/i_camp_screen.h"

namespace zg::_02_Scripts::Runner {

class CampBehaviour : public engine::Component, public ICampDog {
 public:
  engine::Ref<engine::Transform> pointsParent;
  float defaultWaitTime = 5.0f;
  float speed = 2.0f;
  bool stopped = false;
  float initialWait = 2.0f;
  engine::Ref<engine::Animator> animator;
  std::vector<std::string> animationNames;
  bool hasToAnimate = false;

  static CampBehaviour* Instance() { return instance_.get(); }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  void StartMovement() override { stopped = false; }

  // State for tests and the scene's tools.
  std::size_t spotCount() const { return _movementPoints.size(); }
  int nextIndex() const { return _nextIndex; }
  const std::string& animationName() const { return _animationName; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("pointsParent", &CampBehaviour::pointsParent);
    f.Field("defaultWaitTime", &CampBehaviour::defaultWaitTime);
    f.Field("speed", &CampBehaviour::speed);
    f.Field("stopped", &CampBehaviour::stopped);
    f.Field("initialWait", &CampBehaviour::initialWait);
    f.Field("animator", &CampBehaviour::animator);
    f.Field("animationNames", &CampBehaviour::animationNames);
    f.Method("StartMovement", &CampBehaviour::StartMovement);
  }

 private:
  void SetBool(const std::string& name, bool value);
  void SetFloat(const char* name, float value);

  static inline engine::Ref<CampBehaviour> instance_;
  std::vector<engine::Ref<engine::Transform>> _movementPoints;
  std::vector<float> _timeToWaitAtPoint;
  engine::Vector3 _nextPosition{0.0f, 0.0f, 0.0f};
  int _nextIndex = 0;
  engine::Vector3 _currentPosition{0.0f, 0.0f, 0.0f};
  float _timeCounter = 0.0f;
  std::string _animationName;
  float _initialTimeCounter = 0.0f;
};

// On the camp dog's model: the clips' callbacks for sounds, the dig dust and the end of an
// action. Every sound is skipped without a sound manager.
class CampAnimationEvents : public engine::Component {
 public:
  engine::Ref<engine::GameObject> digParticles;

  void NotifyAnimationEnd();
  void PlayBarkEffects();
  void PlaySniffEffects();
  void PlayDigEffects();
  void Step1();
  void Step2();
  void Step3();
  void Step4() {}

  template <class F>
  static void Reflect(F& f) {
    f.Field("digParticles", &CampAnimationEvents::digParticles);
    f.Method("NotifyAnimationEnd", &CampAnimationEvents::NotifyAnimationEnd);
    f.Method("PlayBarkEffects", &CampAnimationEvents::PlayBarkEffects);
    f.Method("PlaySniffEffects", &CampAnimationEvents::PlaySniffEffects);
    f.Method("PlayDigEffects", &CampAnimationEvents::PlayDigEffects);
    f.Method("Step1", &CampAnimationEvents::Step1);
    f.Method("Step2", &CampAnimationEvents::Step2);
    f.Method("Step3", &CampAnimationEvents::Step3);
    f.Method("Step4", &CampAnimationEvents::Step4);
  }
};

}  // namespace zg::_02_Scripts::Runner
