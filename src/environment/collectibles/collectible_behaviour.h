// CollectibleBehaviour: everything the dog picks up in a level (bones, gems, the letters G I X
// O, hot-air balloons, the magnet). The object carries a trigger collider on the Collectible
// layer. When the dog ("Player") touches it, it reports its level event `value` times through
// the game manager (with its idElement when it is remembered with the level), plays its pick-up
// sound and leaves play at once: it counts once, and its colliders and pictures go off while it
// waits `time` seconds to be destroyed (or it is deactivated, with disabledToCollected).
// A collectible with a flying copy (collectedObject, carrying a CollectBoneUI) instead spawns
// the copy, which reports the events when it reaches the on-screen counter.
//
// Touched by the magnet's effect object ("BoneMagnetEffect") it is pulled to the dog on every
// physics step until the dog collects it. A chain member tells its LinkedCollectiblesManager; a
// collectible already taken in an earlier play (collected, set by the level controller) is
// replaced by its replaceElement whenever it is enabled.
#pragma once

#include <cstdint>
#include <string>

#include "common/enums.h"
#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/physics/collider.h"
#include "platform/rendering/renderer.h"

namespace zg::_02_Scripts::GameManager {
class GameManager;
}

namespace zg::_02_Scripts::General {

// Selects the pick-up sound.
enum class CollectibleType : std::int32_t {
  Bone = 0,
  Coin = 1,
  HotAirBalloon = 2,
  Magnet = 3,
};

}  // namespace zg::_02_Scripts::General

namespace zg::_02_Scripts::Collectibles::BonesBehaviour {
class LinkedCollectiblesManager;
}

namespace zg::_02_Scripts::EventDriven {
class DestroyOnTime;
}

namespace zg::_02_Scripts::Collectibles {

class CollectibleBehaviour : public engine::Component {
 public:
  using CollectibleType = General::CollectibleType;
  using EventLevel = General::EventLevel;
  using ModeGame = General::ModeGame;

  static constexpr const char* kPlayerTag = "Player";
  static constexpr const char* kMagnetTag = "BoneMagnetEffect";
  // The magnet pulls by this many times the physics step length per step.
  static constexpr float kMagnetPull = 10.0f;

  // Fields in declaration order; set in the scene or the template unless said otherwise.
  int value = 1;  // level events per pick-up
  bool isLinked = false;
  bool isLeader = false;
  engine::Ref<BonesBehaviour::LinkedCollectiblesManager> linkedManager;  // set by the chain
  engine::Ref<EventDriven::DestroyOnTime> destroyManager;  // optional: blinks this away
  engine::Ref<engine::Renderer> meshRend;                  // found at start
  CollectibleType type = CollectibleType::Bone;
  EventLevel eventName = EventLevel::CollectCoin;
  std::string idElement;
  bool _rememberCollected = false;      // report the event with idElement
  engine::TemplateRef replaceElement;   // optional: shown instead once collected earlier
  float time = 1.5f;                    // seconds before the collected object is destroyed
  bool disabledToCollected = false;     // deactivate instead of destroying
  bool countOnCollect = false;          // with a flying copy: report once at pick-up too
  bool collected = false;               // taken in an earlier play (set by the level controller)
  engine::TemplateRef collectedObject;  // template: the flying copy

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // Puts replaceElement in this object's place and removes this object.
  void ReplaceElement();

  // State for other components and tests.
  bool removing() const { return _removing; }
  bool taken() const { return _taken; }
  bool pulledByMagnet() const { return forceCollision; }
  ModeGame modeGame() const { return _modeGame; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("value", &CollectibleBehaviour::value);
    f.Field("isLinked", &CollectibleBehaviour::isLinked);
    f.Field("isLeader", &CollectibleBehaviour::isLeader);
    f.Field("linkedManager", &CollectibleBehaviour::linkedManager);
    f.Field("destroyManager", &CollectibleBehaviour::destroyManager);
    f.Field("meshRend", &CollectibleBehaviour::meshRend);
    f.Field("type", &CollectibleBehaviour::type);
    f.Field("eventName", &CollectibleBehaviour::eventName);
    f.Field("idElement", &CollectibleBehaviour::idElement);
    f.Field("_rememberCollected", &CollectibleBehaviour::_rememberCollected);
    f.Field("replaceElement", &CollectibleBehaviour::replaceElement);
    f.Field("time", &CollectibleBehaviour::time);
    f.Field("disabledToCollected", &CollectibleBehaviour::disabledToCollected);
    f.Field("countOnCollect", &CollectibleBehaviour::countOnCollect);
    f.Field("collected", &CollectibleBehaviour::collected);
    f.Field("collectedObject", &CollectibleBehaviour::collectedObject);
    f.Method("ReplaceElement", &CollectibleBehaviour::ReplaceElement);
  }

 private:
  void Collect();
  void PlayPickUpSound();
  void LeavePlay();
  engine::Transform* PlayerTransform() const;

  bool _removing = false;
  bool _taken = false;  // collected: further contacts count nothing
  bool forceCollision = false;
  engine::Ref<GameManager::GameManager> gameManager;
  ModeGame _modeGame = ModeGame::Story;
};

}  // namespace zg::_02_Scripts::Collectibles
