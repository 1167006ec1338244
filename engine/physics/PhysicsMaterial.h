#pragma once
// Surface properties of a collider. Two touching colliders combine each value by its average.
namespace engine {

struct PhysicsMaterial {
  // Coulomb friction coefficient (static and sliding alike).
  float friction = 0.6f;
  // 0: no bounce, 1: elastic (contacts slower than PhysicsUnits::bounceThreshold never bounce).
  float bounciness = 0.0f;

  bool operator==(const PhysicsMaterial&) const = default;
};

}  // namespace engine
