#pragma once
// CylinderCollider: a cylinder around center along the object's y axis; the radius scales with
// the larger of x and z, the height with y.
//
// A cylinder no taller than its radius (a coin) is simulated as a rounded disc: its outline is
// the cylinder's, with the rim rounded by half the height, and it gets the engine's own contact
// generator for stable stacking and fast throws (see PhysicsUnits.h).
#include "engine/physics/Collider.h"

namespace engine {

class CylinderCollider : public Collider {
 public:
  float radius() const { return _radius; }
  void SetRadius(float value);
  float height() const { return _height; }
  void SetHeight(float value);

  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

 private:
  float _radius = 0.5f;
  float _height = 2.0f;
};

}  // namespace engine
