/*
 * Passes a collision on as a hit to the object touched, while armed.
 */
#include "Common/AI/Hurtable.h"

#include "Common/AI/HitReaction.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"

namespace Common::AI {

void Hurtable::OnCollisionEnter(const engine::Collision& collision) {
  if (!canHurt) return;
  // Cleared before onHit fires, so listeners already find the strike spent.
  if (canHurtOnlyOnce) canHurt = false;
  if (auto* reaction = collision.gameObject()->GetComponent<HitReaction>()) reaction->onHit.Invoke();
}

}  // namespace Common::AI
