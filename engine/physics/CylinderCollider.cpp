/*
 * Keeps an unscaled radius and height and builds a Bullet shape from them on request; the setters
 * announce a change only when the value differs.
 */
#include "engine/physics/CylinderCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/DiscShape.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

void CylinderCollider::SetRadius(float value) {
  if (_radius == value) return;
  _radius = value;
  ShapeChanged();
}

void CylinderCollider::SetHeight(float value) {
  if (_height == value) return;
  _height = value;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CylinderCollider::CreateShape(const Vector3& scale) const {
  const btScalar radius = std::fabs(_radius) * std::max(scale.x, scale.z) * kScale;
  const btScalar half = std::fabs(_height) * scale.y * kScale * btScalar(0.5);
  if (2 * half <= radius * PhysicsUnits::discRatio) return std::make_unique<DiscShape>(radius, half);
  auto shape = std::make_unique<btCylinderShape>(btVector3(radius, half, radius));
  // Bullet takes the margin out of the half extents, so it is capped at a fifth of the smaller
  // one: at most 0.1 for extents 0.5 and 1.
  shape->setMargin(std::min(PhysicsUnits::defaultMargin * kScale, std::min(radius, half) * btScalar(0.2)));
  return shape;
}

}  // namespace engine
