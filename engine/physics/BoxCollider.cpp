/*
 * Turns an edge-length size into a Bullet box, reporting real size changes through ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/physics/PhysicsBody.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& value) {
  if (_size == value) return;
  _size = value;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale) const {
  // Bullet takes half extents; absolute() lets a negative size act like its positive counterpart.
  const btVector3 half = ToBullet(Vector3::Scale(_size, scale)).absolute() * (kScale * btScalar(0.5));
  auto shape = std::make_unique<btBoxShape>(half);
  const btScalar smallest = std::min({half.x(), half.y(), half.z()});
  // Caps the margin at a fifth of the thinnest half extent.
  shape->setMargin(std::min(PhysicsUnits::defaultMargin * kScale, smallest * btScalar(0.2)));
  return shape;
}

}  // namespace engine
