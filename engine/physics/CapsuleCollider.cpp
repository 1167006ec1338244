/*
 * Holds a capsule's dimensions and builds the Bullet shape for its axis. Setters store a changed
 * value before calling ShapeChanged, and CreateShape reads the stored values.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Errors.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

void CapsuleCollider::SetRadius(float value) {
  if (_radius == value) return;
  _radius = value;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
  if (_height == value) return;
  _height = value;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int value) {
  // Checked before storing, because CreateShape uses the direction to index scale.
  if (value < 0 || value > 2) throw ArgumentOutOfRangeError("capsule direction must be 0, 1 or 2");
  if (_direction == value) return;
  _direction = value;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale) const {
  const float axisScale = scale[_direction];
  // The modulo picks the two other axes: direction 2 gives 0 and 1.
  const float radialScale = std::max(scale[(_direction + 1) % 3], scale[(_direction + 2) % 3]);
  const btScalar radius = std::fabs(_radius) * radialScale * kScale;
  const btScalar height = std::fabs(_height) * axisScale * kScale;
  // Bullet wants the distance between cap centres: height 2 and radius 0.5 leave 1, before kScale.
  // Shorter heights clamp to 0, a sphere.
  const btScalar between = std::max(btScalar(0), height - 2 * radius);
  switch (_direction) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(radius, between);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(radius, between);
    default:
      return std::make_unique<btCapsuleShape>(radius, between);
  }
}

}  // namespace engine
