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
  const auto known = [](const auto& list, const engine::Component* piece) {
    return std::any_of(list.begin(), list.end(),
                       [piece](const auto& entry) { return entry.ref.get() == piece; });
  };
  for (engine::GameObject* root : scene->GetRootGameObjects()) {
    for (auto* bird : root->GetComponentsInChildren<RageBirdBehaviour>(true)) {
      if (!known(birds_, bird)) birds_.push_back({bird, bird->gameObject().name()});
    }
    // Spawners made in play (a chain's prize) start at their first spawn.
    for (auto* spawner : root->GetComponentsInChildren<Spawner>(true)) {
      if (!known(spawners_, spawner)) spawners_.push_back({spawner, 0});
    }
    for (auto* obstacle : root->GetComponentsInChildren<FallingObstacleBehaviour>(true)) {
      if (!known(obstacles_, obstacle)) obstacles_.push_back({obstacle, obstacle->broken()});
    }
    for (auto* chaser : root->GetComponentsInChildren<MoveTowardsPlayer>(true)) {
      if (!known(chasers_, chaser)) chasers_.push_back({chaser, 0.0f});
    }
    for (auto* onEvent :
         root->GetComponentsInChildren<_02_Scripts::EventDriven::SpawnOnEvent>(true)) {
      if (!known(switches_, onEvent)) switches_.push_back({onEvent, onEvent->gameObject().name()});
    }
  }
}

void DevMoversLog::LateUpdate() {
  if (++frames_ % kRescanFrames == 0) FindPieces();
  for (Bird& b : birds_) {
    if (b.gone) continue;
    if (!b.ref) {
      b.gone = true;
      engine::Log::Infof("[DevMoversLog] '{}' left at ({:.1f}, {:.1f})", b.name, b.last.x,
                         b.last.y);
      continue;
    }
    // Positions are those of the frame before: the frame that starts the attack (or reaches
    // the attack point) has already moved the bird on.
    if (b.ref->triggered && !b.triggered) {
      b.triggered = true;
      engine::Log::Infof("[DevMoversLog] '{}' attacks from ({:.1f}, {:.1f})", b.name, b.last.x,
                         b.last.y);
    }
    if (b.ref->attackPointReached && !b.reached) {
      b.reached = true;
      engine::Log::Infof("[DevMoversLog] '{}' reached its attack point at ({:.1f}, {:.1f})", b.name,
                         b.last.x, b.last.y);
    }
    if (b.ref->Bird) b.last = b.ref->Bird->transform().position();
  }
  for (Spawn& s : spawners_) {
    if (!s.ref || s.ref->spawned() == s.spawned) continue;
    s.spawned = s.ref->spawned();
    const engine::GameObject* object = s.ref->lastSpawned();
    const engine::Vector3 at = s.ref->spawnPoint();
    engine::Log::Infof("[DevMoversLog] '{}' spawned '{}' at ({:.1f}, {:.1f})",
                       s.ref->gameObject().name(), object != nullptr ? object->name() : "", at.x,
                       at.y);
  }
  for (Obstacle& o : obstacles_) {
    if (!o.ref) continue;
    if (o.ref->broken() && !o.broken) {
      const engine::Vector3 at = o.ref->transform().position();
      engine::Log::Infof("[DevMoversLog] '{}' broke at ({:.1f}, {:.1f})",
                         o.ref->gameObject().name(), at.x, at.y);
    }
    o.broken = o.ref->broken();
  }
  for (Switch& w : switches_) {
    // The switch may hide or remove itself as it spawns.
    const bool spawned = !w.ref || w.ref->spawnedOnce();
    if (spawned && !w.spawned)
      engine::Log::Infof("[DevMoversLog] '{}' showed what it hides", w.name);
    w.spawned = spawned;
  }
  for (Chaser& c : chasers_) {
    if (!c.ref || !c.ref->scaleToChange) continue;
    const float facing = c.ref->scaleToChange->localScale().x;
    if (facing == c.facing) continue;
    c.facing = facing;
    const engine::Vector3 at = c.ref->transform().position();
    engine::Log::Infof("[DevMoversLog] '{}' faces {} at ({:.1f}, {:.1f})",
                       c.ref->gameObject().name(), facing > 0.0f ? "left" : "right", at.x, at.y);
  }
}

ZG_REGISTER_COMPONENT(DevMoversLog);

}  // namespace zg
