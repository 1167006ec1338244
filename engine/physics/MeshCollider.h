#pragma once
// MeshCollider: a static triangle mesh in object space (the object's scale applies). It never
// moves with a rigid body; moving its Transform teleports it. Triangles are index triples into
// the vertex list; both faces collide.
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  // Throws ArgumentOutOfRangeError when the index count is not a multiple of 3 or an index is
  // outside the vertex list.
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
  const std::vector<Vector3>& vertices() const { return _vertices; }
  const std::vector<int>& triangles() const { return _triangles; }

  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
  bool CanMove() const override { return false; }

 private:
  std::vector<Vector3> _vertices;
  std::vector<int> _triangles;
};

}  // namespace engine
