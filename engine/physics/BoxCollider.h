#pragma once
// BoxCollider: a box of the given size (edge lengths, object space) around center.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 size() const { return _size; }
  void SetSize(const Vector3& value);

  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

 private:
  Vector3 _size = Vector3::One();
};

}  // namespace engine
