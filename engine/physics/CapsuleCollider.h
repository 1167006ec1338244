#pragma once
// CapsuleCollider: a capsule around center along an axis of the object (direction 0 = x,
// 1 = y, 2 = z). height is the full length including both caps (never less than 2 x radius);
// the radius scales with the larger of the two other axes, the height with the capsule's axis.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  float radius() const { return _radius; }
  void SetRadius(float value);
  float height() const { return _height; }
  void SetHeight(float value);
  int direction() const { return _direction; }
  // Throws ArgumentOutOfRangeError outside 0..2.
  void SetDirection(int value);

  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

 private:
  float _radius = 0.5f;
  float _height = 2.0f;
  int _direction = 1;
};

}  // namespace engine
