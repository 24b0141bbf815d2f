// LinkedCollectiblesManager: a chain of bones with a leader that must be taken last. Taking a
// member removes it from the chain. Taking the leader while members remain drops them (their
// bodies stop being kinematic) and plays the fail sound; the dropped bones stay in the chain.
// When only the leader is left, its SpawnOnTrigger is told it now holds the prize (hasPrize).
// When the chain is empty the prize timer is armed (spawnsPrize), the effects source is stopped
// (stopAudioSourceOnPrize) and the chain's camera targets are switched off; timeToWait seconds
// of physics steps later "BigBonePrize" plays (isBone) and the prize appears at prizePosition.
#pragma once

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"

namespace zg::_02_Scripts::Collectibles {
class CollectibleBehaviour;
}

namespace zg::_02_Scripts::Collectibles::BonesBehaviour {

class LinkedCollectiblesManager : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> collectibles;  // members, each with a
                                                              // CollectibleBehaviour
  engine::Ref<engine::GameObject> prize;                      // inactive in the scene
  bool isBone = false;
  engine::Ref<engine::Transform> prizePosition;
  float timeToWait = 0.0f;  // seconds between the last pick-up and the prize
  bool spawnsPrize = true;
  engine::Ref<engine::GameObject> leader;  // carries a SpawnOnTrigger
  bool stopAudioSourceOnPrize = false;
  engine::Ref<engine::AudioSource> effects;           // optional
  engine::Ref<engine::AudioSource> failEffectSource;  // played when the leader is taken early
  std::vector<engine::Ref<engine::GameObject>> focusCameraTargets;

  void Start() override;
  void FixedUpdate() override;

  // Called by a member when it is collected.
  void RemoveCollectible(engine::GameObject* item, CollectibleBehaviour* behaviour);

  // State for other components and tests.
  bool prizeArmed() const { return spawnNow; }
  float timeCounter() const { return _timeCounter; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("collectibles", &LinkedCollectiblesManager::collectibles);
    f.Field("prize", &LinkedCollectiblesManager::prize);
    f.Field("isBone", &LinkedCollectiblesManager::isBone);
    f.Field("prizePosition", &LinkedCollectiblesManager::prizePosition);
    f.Field("timeToWait", &LinkedCollectiblesManager::timeToWait);
    f.Field("spawnsPrize", &LinkedCollectiblesManager::spawnsPrize);
    f.Field("leader", &LinkedCollectiblesManager::leader);
    f.Field("stopAudioSourceOnPrize", &LinkedCollectiblesManager::stopAudioSourceOnPrize);
    f.Field("effects", &LinkedCollectiblesManager::effects);
    f.Field("failEffectSource", &LinkedCollectiblesManager::failEffectSource);
    f.Field("focusCameraTargets", &LinkedCollectiblesManager::focusCameraTargets);
  }

 private:
  float _timeCounter = 0.0f;
  bool spawnNow = false;
};

}  // namespace zg::_02_Scripts::Collectibles::BonesBehaviour
