/*
 * Tracks health and, when it runs out, announces the death and hands the object back to the pool.
 */
#include "Common/AI/HealthManager.h"

#include <algorithm>
#include <cstdint>

#include "engine/pool/Pool.h"

namespace Common::AI {

void HealthManager::Start() { currentHealth = maxHealth; }

void HealthManager::TakeDamage(int damageAmount) {
  if (currentHealth <= 0) return;
  currentHealth -= damageAmount;
  // Listeners here can see a negative value: 5 health less 10 is -5. It is set to 0 before Die, so
  // onDie listeners read 0.
  onTakeDamage.Invoke();
  if (currentHealth <= 0) {
    currentHealth = 0;
    Die();
  }
}

void HealthManager::Die() {
  onDie.Invoke();
  engine::Pool::Despawn(gameObject(), 1.0f);
}

void HealthManager::Heal(int healAmount) {
  const std::int64_t sum = static_cast<std::int64_t>(currentHealth) + healAmount;
  currentHealth = static_cast<int>(std::min<std::int64_t>(maxHealth, sum));
}

}  // namespace Common::AI
