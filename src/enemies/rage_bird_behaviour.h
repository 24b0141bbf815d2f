// RageBirdBehaviour: a bird that waits on its perch, swoops down on a curved path to its attack
// point and flies off on a second curve to its exit point, where the whole piece removes itself.
// The attack starts once: when the dog's body (tag "Player") enters birdCollider's trigger, or
// when something sets `triggered` (a bark through BirdBarkableBehaviour). What hurts the dog
// is a separate component on the flying object (FallingAttack).
//
// Each curve is a cubic through four transforms. It starts (t = 0) at point0Director, bends
// towards point0 and then point1Director, and ends (t = 1) at point1: the approach must end at
// the attack point and the exit at the exit point, or the bird stays at the end of its curve.
// The bird moves birdSpeed of the approach per second and birdSpeedExit of the exit; the exit
// starts one tenth of the way along its curve.
#pragma once

#include <vector>

#include "pieces/piece_links.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"

namespace zg::_02_Scripts::Enemies {

class RageBirdBehaviour : public engine::Component {
 public:
  // A cubic curve through four transforms, with its sampled points.
  struct PointBezier2Points {
    engine::Ref<engine::Transform> point0;
    engine::Ref<engine::Transform> point0Director;
    engine::Ref<engine::Transform> point1;
    engine::Ref<engine::Transform> point1Director;
    std::vector<engine::Vector3> points;  // filled by Recalculate
    int resolution = 10;                  // sampling intervals
    float totalDistance = 0.0f;           // length of the sampled line

    // True when all four transforms are set.
    bool complete() const { return point0 && point0Director && point1 && point1Director; }
    // The curve at t (0..1) as its transforms stand now; (0, 0, 0) when incomplete.
    engine::Vector3 Evaluate(float t) const;
    // points becomes the curve sampled at t = i / resolution for i = 0 .. resolution.
    void Recalculate();

    template <class F>
    static void Reflect(F& f) {
      f.Field("point0", &PointBezier2Points::point0);
      f.Field("point0Director", &PointBezier2Points::point0Director);
      f.Field("point1", &PointBezier2Points::point1);
      f.Field("point1Director", &PointBezier2Points::point1Director);
      f.Field("points", &PointBezier2Points::points);
      f.Field("resolution", &PointBezier2Points::resolution);
      f.Field("totalDistance", &PointBezier2Points::totalDistance);
    }
  };

  static constexpr float kExitStart = 0.1f;  // the exit starts this far along its curve

  engine::Ref<engine::Transform> BirdExitPoint;
  engine::Ref<engine::Transform> BirdAttackPoint;
  engine::Ref<engine::GameObject> Bird;  // the object that flies
  bool triggered = false;                // the attack has started (set it to start it)
  bool animationEnd = false;
  bool attackPointReached = false;
  engine::InterfaceRef<General::ITriggerEnterEvents> birdCollider;  // starts the attack
  float birdSpeed = 1.0f;                                           // approach per second
  float birdSpeedExit = 1.0f;                                       // exit per second
  PointBezier2Points aproachA;                                      // the approach
  PointBezier2Points aproachB;                                      // the exit

  // (1 − t)³ p0 + 3 (1 − t)² t p0Director + 3 t² (1 − t) p1 + t³ p1Director.
  static engine::Vector3 GetBezierPosition(const engine::Vector3& p0Director,
                                           const engine::Vector3& p0,
                                           const engine::Vector3& p1Director,
                                           const engine::Vector3& p1, float t);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // State for other components and tests: the curve progress 0..1.
  float animCounter() const { return _animCounter; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("BirdExitPoint", &RageBirdBehaviour::BirdExitPoint);
    f.Field("BirdAttackPoint", &RageBirdBehaviour::BirdAttackPoint);
    f.Field("Bird", &RageBirdBehaviour::Bird);
    f.Field("triggered", &RageBirdBehaviour::triggered);
    f.Field("animationEnd", &RageBirdBehaviour::animationEnd);
    f.Field("attackPointReached", &RageBirdBehaviour::attackPointReached);
    f.Field("birdCollider", &RageBirdBehaviour::birdCollider);
    f.Field("birdSpeed", &RageBirdBehaviour::birdSpeed);
    f.Field("birdSpeedExit", &RageBirdBehaviour::birdSpeedExit);
    f.Field("aproachA", &RageBirdBehaviour::aproachA);
    f.Field("aproachB", &RageBirdBehaviour::aproachB);
  }

 private:
  float _animCounter = 0.0f;
  int _subscription = 0;
};

}  // namespace zg::_02_Scripts::Enemies
