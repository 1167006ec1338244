/*
 * Checks and stores an indexed triangle list, then builds a Bullet triangle mesh from a scaled
 * copy of it. Bullet reads the vertices and indices through raw pointers, so each shape carries
 * its own arrays and a later SetMesh does not alter them.
 */
#include "engine/physics/MeshCollider.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

namespace {

// The Bullet mesh shape together with the arrays it reads.
class OwnedMeshShape : public btBvhTriangleMeshShape {
 public:
  struct Data {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;
  };

  // The base is constructed before _data takes ownership, so data is still valid in its argument;
  // the move keeps the heap address, and with it the pointer Bullet holds.
  explicit OwnedMeshShape(std::unique_ptr<Data> data) : btBvhTriangleMeshShape(&data->array, true), _data(std::move(data)) {}

 private:
  std::unique_ptr<Data> _data;
};

}  // namespace

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
  // Both checks run before either member is assigned, so a throw keeps the previous mesh. With 4
  // vertices, index 3 passes and index 4 throws.
  if (triangles.size() % 3 != 0) throw ArgumentOutOfRangeError("triangle index count must be a multiple of 3");
  for (int index : triangles)
    if (index < 0 || index >= static_cast<int>(vertices.size()))
      throw ArgumentOutOfRangeError("triangle index " + std::to_string(index) + " is outside the vertex list");
  _vertices = std::move(vertices);
  _triangles = std::move(triangles);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale) const {
  if (_triangles.empty()) return std::make_unique<btEmptyShape>();
  auto data = std::make_unique<OwnedMeshShape::Data>();
  data->vertices.reserve(_vertices.size() * 3);
  for (const Vector3& v : _vertices) {
    const Vector3 s = Vector3::Scale(v, scale) * kScale;
    data->vertices.insert(data->vertices.end(), {s.x, s.y, s.z});
  }
  data->indices = _triangles;
  btIndexedMesh mesh;
  mesh.m_numTriangles = static_cast<int>(data->indices.size() / 3);
  // The raw pointers are taken only once the vectors are filled, since growth could move their
  // storage.
  mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(data->indices.data());
  mesh.m_triangleIndexStride = 3 * sizeof(int);
  mesh.m_numVertices = static_cast<int>(_vertices.size());
  mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(data->vertices.data());
  mesh.m_vertexStride = 3 * sizeof(btScalar);
  mesh.m_indexType = PHY_INTEGER;
  mesh.m_vertexType = PHY_FLOAT;
  data->array.addIndexedMesh(mesh, PHY_INTEGER);
  auto shape = std::make_unique<OwnedMeshShape>(std::move(data));
  shape->setMargin(0);
  return shape;
}

}  // namespace engine
