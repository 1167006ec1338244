/*
 * Reacts to strikes by taking health and pausing the patrol, and readies the entity for reuse by
 * the pool. Start must find all three parts before it listens for strikes, which is why TakeDamage
 * uses them unchecked.
 */
#include "Common/AI/Entity/SimpleEntity.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Common::AI::Entity {

namespace {
constexpr const char* kResume = "ResumePatrolling";
constexpr int kStrikeDamage = 10;
constexpr float kPauseAfterStrike = 0.5f;
}  // namespace

void SimpleEntity::Start() {
  if (!patrolBehavior) patrolBehavior = GetComponent<PatrolBehavior>();
  if (!healthManagerManager) healthManagerManager = GetComponent<HealthManager>();
  if (!hitReaction) hitReaction = GetComponent<HitReaction>();
  if (!patrolBehavior || !healthManagerManager || !hitReaction) {
    engine::Log::Error("Missing PatrolBehavior, HealthManager, or HitReaction component.");
    return;
  }
  hitReaction->onHit.AddListener<&SimpleEntity::TakeDamage>(this);
}

void SimpleEntity::TakeDamage() {
  // Restarts the pause instead of stacking it: strikes at 0 s and 0.3 s resume the patrol at 0.8
  // s, not at 0.5 s.
  if (IsInvoking(kResume)) CancelInvoke(kResume);
  healthManagerManager->TakeDamage(kStrikeDamage);
  patrolBehavior->StopWork();
  Invoke(kResume, kPauseAfterStrike, [this] { ResumePatrolling(); });
}

void SimpleEntity::ResumePatrolling() { patrolBehavior->StartWork(); }

void SimpleEntity::OnSpawn() {
  // A spawn may come before Start has filled this reference.
  if (healthManagerManager) healthManagerManager->currentHealth = healthManagerManager->maxHealth;
}

void SimpleEntity::OnDespawn() {
  CancelInvoke(kResume);
  if (patrolBehavior) patrolBehavior->StopWork();
}

}  // namespace Common::AI::Entity
