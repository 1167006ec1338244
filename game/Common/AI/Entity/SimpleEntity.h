#pragma once
// SimpleEntity: joins an entity's patrol, health and hit reaction, and takes the pool's spawn
// and despawn callbacks.
//
// Before its first frame it fills unset parts from its own object and listens to
// hitReaction.onHit (without all three parts it logs an error and ignores strikes). Each strike
// costs 10 health and pauses the patrol until 0.5 s after the latest strike (ResumePatrolling,
// a timed call by name). A spawn restores full health. A despawn cancels a pending
// ResumePatrolling and stops the patrol (clearing its patrolling flag), so that the entity
// patrols again when it is next spawned and StartWork is called.
#include "Common/AI/HealthManager.h"
#include "Common/AI/HitReaction.h"
#include "Common/AI/PatrolBehavior.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/pool/IPoolable.h"

namespace Common::AI::Entity {

class SimpleEntity : public engine::Component, public engine::IPoolable {
 public:
  engine::Ref<PatrolBehavior> patrolBehavior;
  engine::Ref<HealthManager> healthManagerManager;
  engine::Ref<HitReaction> hitReaction;

  // The strike handler.
  void TakeDamage();
  void ResumePatrolling();

  void OnSpawn() override;
  void OnDespawn() override;

  void Start() override;
};

}  // namespace Common::AI::Entity
