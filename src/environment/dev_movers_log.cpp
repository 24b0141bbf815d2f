#include "environment/dev_movers_log.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"

namespace zg {

namespace {

using _02_Scripts::Enemies::FallingObstacleBehaviour;
using _02_Scripts::Enemies::MoveTowardsPlayer;
using _02_Scripts::Enemies::RageBirdBehaviour;
using _02_Scripts::Environment::Spawner;

}  // namespace

void DevMoversLog::Start() {
  FindPieces();
}

void DevMoversLog::FindPieces() {
  engine::Scene* scene = gameObject().scene();
  if (scene == nullptr) return;
  for (engine::GameObject* root : scene->GetRootGameObjects()) {
    for (auto* bird : root->GetComponentsInChildren<RageBirdBehaviour>(true)) {
      birds_.push_back({bird, bird->gameObject().name()});
    }
    for (auto* spawner : root->GetComponentsInChildren<Spawner>(true)) {
      spawners_.push_back({spawner, spawner->spawned()});
    }
    for (auto* obstacle : root->GetComponentsInChildren<FallingObstacleBehaviour>(true)) {
      obstacles_.push_back({obstacle, obstacle->broken()});
    }
    for (auto* chaser : root->GetComponentsInChildren<MoveTowardsPlayer>(true)) {
      chasers_.push_back({chaser, 0.0f});
    }
  }
}

void DevMoversLog::LateUpdate() {
  for (Bird& b : birds_) {
    if (b.gone) continue;
    if (!b.bird) {
      b.gone = true;
      engine::Log::Infof("[DevMoversLog] '{}' left at ({:.1f}, {:.1f})", b.name, b.last.x,
                         b.last.y);
      continue;
    }
    if (b.bird->Bird) b.last = b.bird->Bird->transform().position();
    if (b.bird->triggered && !b.triggered) {
      b.triggered = true;
      engine::Log::Infof("[DevMoversLog] '{}' attacks from ({:.1f}, {:.1f})", b.name, b.last.x,
                         b.last.y);
    }
    if (b.bird->attackPointReached && !b.reached) {
      b.reached = true;
      engine::Log::Infof("[DevMoversLog] '{}' reached its attack point at ({:.1f}, {:.1f})",
                         b.name, b.last.x, b.last.y);
    }
  }
  for (Spawn& s : spawners_) {
    if (!s.spawner || s.spawner->spawned() == s.spawned) continue;
    s.spawned = s.spawner->spawned();
    const engine::GameObject* object = s.spawner->lastSpawned();
    const engine::Vector3 at = s.spawner->spawnPoint();
    engine::Log::Infof("[DevMoversLog] '{}' spawned '{}' at ({:.1f}, {:.1f})",
                       s.spawner->gameObject().name(), object != nullptr ? object->name() : "",
                       at.x, at.y);
  }
  for (Obstacle& o : obstacles_) {
    if (!o.obstacle) continue;
    if (o.obstacle->broken() && !o.broken) {
      const engine::Vector3 at = o.obstacle->transform().position();
      engine::Log::Infof("[DevMoversLog] '{}' broke at ({:.1f}, {:.1f})",
                         o.obstacle->gameObject().name(), at.x, at.y);
    }
    o.broken = o.obstacle->broken();
  }
  for (Chaser& c : chasers_) {
    if (!c.chaser || !c.chaser->scaleToChange) continue;
    const float facing = c.chaser->scaleToChange->localScale().x;
    if (facing == c.facing) continue;
    c.facing = facing;
    const engine::Vector3 at = c.chaser->transform().position();
    engine::Log::Infof("[DevMoversLog] '{}' faces {} at ({:.1f}, {:.1f})",
                       c.chaser->gameObject().name(), facing > 0.0f ? "left" : "right", at.x,
                       at.y);
  }
}

ZG_REGISTER_COMPONENT(DevMoversLog);

}  // namespace zg
