#pragma once
// HealthManager: an entity's health. Starts at maxHealth before the first frame; damage at or
// below 0 health is ignored; reaching 0 fires onDie once and returns the entity's object to the
// pool 1 s later.
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"

namespace Common::AI {

class HealthManager : public engine::Component {
 public:
  int maxHealth = 100;
  int currentHealth = 0;
  engine::SceneEvent<> onTakeDamage;
  engine::SceneEvent<> onDie;

  void TakeDamage(int damageAmount);
  // Fires onDie, then despawns the object after 1 s.
  void Die();
  // Up to maxHealth (the sum cannot overflow).
  void Heal(int healAmount);

  void Start() override;
};

}  // namespace Common::AI
