// Development: narrates the movers and spawners of the DevMoversSpawners scene in the log, so
// that a person watching and the scripted run (tests/e2e/dev_movers_spawners.sh) can follow
// each piece: a rage bird attacking, reaching its attack point and leaving (with positions),
// every object a spawner hands out and where, every obstacle that breaks and where, a chaser
// turning to face the dog, and a switch showing what it hides. It looks at the pieces of its
// scene once a frame, and for pieces made in play (a chain's prize) twice a second.
#pragma once

#include <string>
#include <vector>

#include "enemies/falling_obstacle_behaviour.h"
#include "enemies/move_towards_player.h"
#include "enemies/rage_bird_behaviour.h"
#include "environment/spawners/spawn_on_event.h"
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
    engine::Ref<_02_Scripts::Enemies::RageBirdBehaviour> ref;
    std::string name;
    bool triggered = false;
    bool reached = false;
    bool gone = false;
    engine::Vector3 last{0.0f};
  };
  struct Spawn {
    engine::Ref<_02_Scripts::Environment::Spawner> ref;
    int spawned = 0;
  };
  struct Obstacle {
    engine::Ref<_02_Scripts::Enemies::FallingObstacleBehaviour> ref;
    bool broken = false;
  };
  struct Chaser {
    engine::Ref<_02_Scripts::Enemies::MoveTowardsPlayer> ref;
    float facing = 0.0f;
  };

  struct Switch {
    engine::Ref<_02_Scripts::EventDriven::SpawnOnEvent> ref;
    std::string name;
    bool spawned = false;
  };

  void FindPieces();

  std::vector<Bird> birds_;
  std::vector<Spawn> spawners_;
  std::vector<Obstacle> obstacles_;
  std::vector<Chaser> chasers_;
  std::vector<Switch> switches_;
  static constexpr int kRescanFrames = 15;  // pieces made in play are found this often
  int frames_ = 0;
};

}  // namespace zg
