#pragma once
// Mesh: triangles with per-vertex positions, normals and texture coordinates.
//
// Triangles list vertex indices three at a time, clockwise when seen from the front (the side
// the normals face), as left-handed engines wind them. The built-in primitives match the usual
// ones: a unit cube centred on the origin; a sphere of radius 0.5; a cylinder and a capsule of
// radius 0.5 and height 2 along y, centred on the origin; a 10 x 10 plane in the x-z plane
// facing up; a 1 x 1 quad in the x-y plane facing -z (towards a camera looking along +z).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

class Mesh : public Asset {
 public:
  explicit Mesh(std::string name = "") : Asset(std::move(name)) {}

  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<int> triangles;
  // Skinning (rigid, one bone per vertex): the index of the bone each vertex follows in its
  // skinned renderer's bone list, and per bone the bind pose, the matrix from the mesh's space
  // into the bone's space at rest. Both empty for a mesh that is not skinned.
  std::vector<int> boneIndices;
  std::vector<Matrix4x4> bindposes;

  int vertexCount() const { return static_cast<int>(vertices.size()); }
  // Box around the vertices, as of the last RecalculateBounds.
  const Bounds& bounds() const { return _bounds; }
  void RecalculateBounds();

  // A new mesh of the primitive shape, named after it ("Cube", "Sphere", ...).
  static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type);
  // The built-in mesh of the shape, made once and shared for the life of the process.
  static Ref<Mesh> Primitive(PrimitiveType type);

 private:
  Bounds _bounds;
};

}  // namespace engine
