/*
 * Builds a Bullet half-space with local up as its normal; scale has no effect.
 */
#include "engine/physics/PlaneCollider.h"

#include "engine/physics/PhysicsBody.h"

namespace engine {

std::unique_ptr<btCollisionShape> PlaneCollider::CreateShape(const Vector3&) const {
  return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
}

}  // namespace engine
