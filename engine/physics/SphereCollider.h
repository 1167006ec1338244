#pragma once
// SphereCollider: a sphere around center; the radius scales with the largest scale axis.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float radius() const { return _radius; }
  void SetRadius(float value);

  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

 private:
  float _radius = 0.5f;
};

}  // namespace engine
