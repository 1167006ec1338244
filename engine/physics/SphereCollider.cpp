/*
 * Builds a Bullet sphere and reports a shape change only when the radius differs; radius 0.5 under
 * scale (1, 3, 2) gives 1.5 before kScale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsBody.h"

namespace engine {

void SphereCollider::SetRadius(float value) {
  if (_radius == value) return;
  _radius = value;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) const {
  const float s = std::max({scale.x, scale.y, scale.z});
  return std::make_unique<btSphereShape>(std::fabs(_radius) * s * kScale);
}

}  // namespace engine
