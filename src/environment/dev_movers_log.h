// Development: narrates the movers and spawners of the DevMoversSpawners scene in the log, so
// that a person watching and the scripted run (tests/e2e/dev_movers_spawners.sh) can follow
// each piece: a rage bird attacking, reaching its attack point and leaving (with positions),
// every object a spawner hands out and where, every obstacle that breaks and where, and a
// chaser turning to face the dog. It looks at the pieces of its scene once a frame.
#pragma once

#include <string>
#include <vector>

#include "enemies/falling_obstacle_behaviour.h"
#include "enemies/move_towards_player.h"
#include "enemies/rage_bird_behaviour.h"
#include "environment/spawners/spawner.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"

namespace zg {

class DevMoversLog : public engine::Component {
 public:
  void Start() override;
  void LateUpdate() override;

  template <class F>
  static void Reflect(F& /*f*/) {}

 private:
  struct Bird {
    engine::Ref<_02_Scripts::Enemies::RageBirdBehaviour> bird;
    std::string name;
    bool triggered = false;
    bool reached = false;
    bool gone = false;
    engine::Vector3 last{0.0f};
  };
  struct Spawn {
    engine::Ref<_02_Scripts::Environment::Spawner> spawner;
    int spawned = 0;
  };
  struct Obstacle {
    engine::Ref<_02_Scripts::Enemies::FallingObstacleBehaviour> obstacle;
    bool broken = false;
  };
  struct Chaser {
    engine::Ref<_02_Scripts::Enemies::MoveTowardsPlayer> chaser;
    float facing = 0.0f;
  };

  void FindPieces();

  std::vector<Bird> birds_;
  std::vector<Spawn> spawners_;
  std::vector<Obstacle> obstacles_;
  std::vector<Chaser> chasers_;
};

}  // namespace zg
