#pragma once
// Hurtable: a coin's strike. Armed by the coin's spawn (canHurt); the coin's first contact of
// any kind uses the strike up (when canHurtOnlyOnce), and when the object touched has a
// HitReaction its onHit fires.
#include "engine/core/Component.h"

namespace Common::AI {

class Hurtable : public engine::Component {
 public:
  bool canHurt = false;
  bool canHurtOnlyOnce = true;

  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace Common::AI
