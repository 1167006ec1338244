/*
 * Forwards hits, staggers and knockbacks to listeners, with a timed flag that blocks further
 * staggers and knockbacks meanwhile.
 */
#include "Common/AI/HitReaction.h"

namespace Common::AI {

void HitReaction::TakeHit() { onHit.Invoke(); }

void HitReaction::Stagger() {
  if (_isStaggered) return;
  // Set before the event, so a listener calling Stagger again has no effect.
  _isStaggered = true;
  onStagger.Invoke();
  Invoke("RecoverFromStagger", staggerDuration, [this] { RecoverFromStagger(); });
}

void HitReaction::RecoverFromStagger() { _isStaggered = false; }

void HitReaction::ApplyKnockback(const engine::Vector3&) {
  if (!_isStaggered) onKnockback.Invoke();
}

}  // namespace Common::AI
