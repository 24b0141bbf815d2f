#include "enemies/knockable_enemy.h"

#include <algorithm>

#include "pieces/component_link.h"
#include "platform/core/component_registry.h"
#include "platform/physics/physics.h"

namespace zg::_02_Scripts::Enemies::BarkBehaviour {

void KnockableEnemy::Start() {
  hasAnimator = static_cast<bool>(animator);
  hasKnockedParticles = !knockedOutParticles.empty();
  audioSource = GetComponent<engine::AudioSource>();
  hasAudio = audioSource && hitClip != nullptr;
  knockedOutStarsParticles.reset();
  if (knockedOutStars) {
    knockedOutStarsParticles = knockedOutStars->GetComponent<engine::ParticleSystem>();
  }
  hasKnockStarsParticles = static_cast<bool>(knockedOutStarsParticles);
  isIntermittent = static_cast<bool>(intermittentScript);
  enemyMoves = static_cast<bool>(movingEnemyScript);
}

void KnockableEnemy::KnockOut() {
  Modify(true);
  Execute(true);
  if (timeStopped > 0.0f) {
    // The stars' fall needs the particles the stars carry; stars without particles just stay
    // until the revival hides them.
    if (knockedOutStars && hasKnockStarsParticles) {
      StartCoroutine(StarsFallAfter(fallAnticipation * timeStopped));
    }
    StartCoroutine(ReviveAfter(timeStopped));
  }
}

void KnockableEnemy::Modify(bool knockedOut) {
  _knockedOut = knockedOut;
  if (hasAnimator) Link::ApplyAnimatorVars(animator.get(), knockedOut ? KOAnimVars : UnKOAnimVars);
  if (hasKnockedParticles) {
    for (const auto& p : knockedOutParticles) {
      if (!p) continue;
      if (knockedOut) {
        p->Play();
      } else {
        p->Stop();
      }
    }
  }
  if (hasAudio && audioSource) {
    const engine::AudioClipPtr& clip = knockedOut ? hitClip : reviveClip;
    audioSource->clip = clip;
    if (clip != nullptr) audioSource->Play();
  }
  if (hasKnockStarsParticles) {
    SetStarsGravity(kStarsFloatGravity);
    if (knockedOutStars) knockedOutStars->SetActive(knockedOut);
  }
}

void KnockableEnemy::Execute(bool knockedOut) {
  switch (type) {
    case EnemyType::Carnivorous:
      if (isIntermittent && intermittentScript) {
        if (knockedOut) {
          intermittentScript->DeActivate();
        } else {
          intermittentScript->Activate();
        }
      }
      for (const auto& c : awakeColliders) {
        if (c) c->set_enabled(!knockedOut);
      }
      for (const auto& c : asleepColliders) {
        if (c) c->set_enabled(knockedOut);
      }
      break;
    case EnemyType::Moving:
      if (enemyMoves && movingEnemyScript) movingEnemyScript->stopped = knockedOut;
      break;
  }
}

void KnockableEnemy::Revive() {
  Modify(false);
  Execute(false);
}

void KnockableEnemy::SetStarsGravity(float modifier) {
  if (knockedOutStarsParticles) knockedOutStarsParticles->gravityModifier = modifier;
}

engine::Routine KnockableEnemy::StarsFallAfter(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  SetStarsGravity(kStarsFallGravity);
}

engine::Routine KnockableEnemy::ReviveAfter(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  Revive();
}

// ---------------------------------------------------------------------------------------------

void KnockOutOnEvent::Fire(General::DetectionType moment, General::EventTriggerType kind,
                           const std::string& tag) {
  if (detectionType != moment || triggerType != kind || !KOScript) return;
  if (std::find(tagsToConsider.begin(), tagsToConsider.end(), tag) == tagsToConsider.end()) return;
  KOScript->KnockOut();
}

void KnockOutOnEvent::OnTriggerEnter(engine::Collider& other) {
  Fire(General::DetectionType::OnEnter, General::EventTriggerType::Trigger, other.tag());
}

void KnockOutOnEvent::OnTriggerExit(engine::Collider& other) {
  Fire(General::DetectionType::OnExit, General::EventTriggerType::Trigger, other.tag());
}

void KnockOutOnEvent::OnCollisionEnter(engine::Collision& collision) {
  if (collision.gameObject == nullptr) return;
  Fire(General::DetectionType::OnEnter, General::EventTriggerType::Collision,
       collision.gameObject->tag());
}

void KnockOutOnEvent::OnCollisionExit(engine::Collision& collision) {
  if (collision.gameObject == nullptr) return;
  Fire(General::DetectionType::OnExit, General::EventTriggerType::Collision,
       collision.gameObject->tag());
}

ZG_REGISTER_COMPONENT(KnockableEnemy);
ZG_REGISTER_COMPONENT(KnockOutOnEvent);

}  // namespace zg::_02_Scripts::Enemies::BarkBehaviour
