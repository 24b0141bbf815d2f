#include "enemies/barkable_behaviours.h"

#include "pieces/component_link.h"
#include "pieces/configuration_error.h"
#include "platform/base/log.h"
#include "platform/core/component_registry.h"

namespace zg::_02_Scripts::Enemies::BarkBehaviour {

void KnockableEnemyBarkableBehaviour::ReactToBark() {
  if (KnockOutScript) KnockOutScript->KnockOut();
  FinishReaction();
}

// ---------------------------------------------------------------------------------------------

void BirdBarkableBehaviour::Start() {
  if (!soundEffects) {
    Environment::ReportConfigurationError(*this, "BirdBarkableBehaviour", kMissingSoundEffects);
    _stopped = true;
    set_enabled(false);
  }
}

void BirdBarkableBehaviour::ReactToBark() {
  // Contacts reach disabled components too; a bird stopped at start ignores barks.
  if (_stopped) return;
  if (soundEffects) soundEffects->Scream();
  if (rageBirdBehaviour && animator) StartCoroutine(LaunchBird());
  FinishReaction();
}

engine::Routine BirdBarkableBehaviour::LaunchBird() {
  Link::ApplyAnimatorVars(animator.get(), animatorVariables);
  co_await engine::WaitForSeconds{timeToWait};
  if (rageBirdBehaviour) rageBirdBehaviour->triggered = true;
}

// ---------------------------------------------------------------------------------------------

void FallingTrunkBarkableBehaviour::ReactToBark() {
  for (const auto& rope : toDisable) {
    if (!rope || !rope->activeInHierarchy()) continue;
    if (hasRopeEffect) Link::PlayEffect("BarkToDropTrunkRope");
    if (hasFallEffect) StartCoroutine(FallEffectAfter(fallDelayTime));
    rope->SetActive(false);
  }
  for (const auto& body : toUnKinematic) {
    if (body) body->set_isKinematic(false);
  }
  FinishReaction();
}

engine::Routine FallingTrunkBarkableBehaviour::FallEffectAfter(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  Link::PlayEffect("BarkToDropTrunkLateralFall");
}

// ---------------------------------------------------------------------------------------------

void WalkAwayBarkableBehaviour::ReactToBark() {
  if (!animator) return;
  Link::ApplyAnimatorVars(animator.get(), animatorVariables);
  for (const auto& c : collidersToDisable) {
    if (c) c->set_enabled(false);
  }
  FinishReaction();
}

// ---------------------------------------------------------------------------------------------

void MovingObjectBarkableBehaviour::ReactToBark() {
  if (auto* mover = movingObjectScript.get()) {
    if (stopMovement) {
      mover->stopped = true;
    } else if (mover->stopped) {
      if (!triggersParent) {
        mover->stopped = false;
      } else if (parentScript && parentScript->isChildOn) {
        parentScript->SetParent();
        mover->stopped = false;
      }
    }
  }
  FinishReaction();
}

ZG_REGISTER_COMPONENT(KnockableEnemyBarkableBehaviour);
ZG_REGISTER_COMPONENT(BirdBarkableBehaviour);
ZG_REGISTER_COMPONENT(FallingTrunkBarkableBehaviour);
ZG_REGISTER_COMPONENT(WalkAwayBarkableBehaviour);
ZG_REGISTER_COMPONENT(MovingObjectBarkableBehaviour);

}  // namespace zg::_02_Scripts::Enemies::BarkBehaviour
