#pragma once
// HitReaction: an entity's hit, stagger and knockback events. A coin's strike invokes onHit
// directly; the operations below are for scene bindings.
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/math/Vector3.h"

namespace Common::AI {

class HitReaction : public engine::Component {
 public:
  engine::SceneEvent<> onHit;
  engine::SceneEvent<> onStagger;
  engine::SceneEvent<> onKnockback;
  float staggerDuration = 0.5f;
  // Not read by any operation.
  float knockbackForce = 5.0f;

  void TakeHit();
  // Once per stagger: fires onStagger and calls RecoverFromStagger by name after staggerDuration.
  void Stagger();
  void RecoverFromStagger();
  // Fires onKnockback unless staggered; applies no force and ignores the direction.
  void ApplyKnockback(const engine::Vector3& direction);

  bool isStaggered() const { return _isStaggered; }

 private:
  bool _isStaggered = false;
};

}  // namespace Common::AI
