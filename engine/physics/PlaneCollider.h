#pragma once
// PlaneCollider: an infinite static plane through center whose normal is the object's up axis;
// everything below it is solid. It never moves with a rigid body.
#include "engine/physics/Collider.h"

namespace engine {

class PlaneCollider : public Collider {
 public:
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
  bool CanMove() const override { return false; }
};

}  // namespace engine
