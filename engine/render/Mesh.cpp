/*
 * Builds the primitive meshes from a few generators that append to the mesh they are given: grids,
 * round bodies and discs. Each generator adds its vertices and normals first and its triangles
 * after, because AddTriangle reads both to choose the winding. CreatePrimitive combines the
 * generators and then computes the bounds, while Primitive caches one result per shape.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

constexpr int kSegments = 24;  // around the y axis
// An even count puts ring kRings / 2 exactly on the equator, where AddRoundBody splits a capsule.
constexpr int kRings = 16;     // pole to pole (even)

void AddVertex(Mesh& m, const Vector3& p, const Vector3& n, const Vector2& uv) {
  m.vertices.push_back(p);
  m.normals.push_back(n);
  m.uv.push_back(uv);
}

// Adds the triangle (a, b, c) wound clockwise seen from the side its normals face; degenerate
// triangles (at the poles) are left out.
void AddTriangle(Mesh& m, int a, int b, int c) {
  const auto& v = m.vertices;
  // The length of the cross product is twice the triangle's area, so a tiny squared length means
  // that corners coincide or lie on one line.
  const Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
  if (face.SqrMagnitude() < 1e-12f) return;
  const Vector3 n = m.normals[a] + m.normals[b] + m.normals[c];
  // The cross product points to the side from which the winding looks clockwise. If it opposes the
  // summed normals, swapping two corners turns the triangle round, so callers may pass corners in
  // either order.
  if (Vector3::Dot(face, n) < 0.0f) std::swap(b, c);
  m.triangles.insert(m.triangles.end(), {a, b, c});
}

// A grid of (cols + 1) x (rows + 1) vertices given by point(u, v) for u, v in [0, 1].
template <class PointFn>
void AddGrid(Mesh& m, int cols, int rows, PointFn point) {
  // Indices start after the vertices already present, which lets several grids share one mesh.
  const int base = m.vertexCount();
  for (int r = 0; r <= rows; ++r) {
    for (int c = 0; c <= cols; ++c) {
      const float u = static_cast<float>(c) / static_cast<float>(cols);
      const float v = static_cast<float>(r) / static_cast<float>(rows);
      Vector3 p;
      Vector3 n;
      point(u, v, p, n);
      AddVertex(m, p, n, {u, v});
    }
  }
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      // A row holds cols + 1 vertices, so the vertex one row on is cols + 1 further. With cols =
      // 10 and base 0, the first cell has corners 0, 1, 11 and 12.
      const int i0 = base + r * (cols + 1) + c;
      const int i1 = i0 + 1;
      const int i2 = i0 + cols + 1;
      const int i3 = i2 + 1;
      AddTriangle(m, i0, i2, i3);
      AddTriangle(m, i0, i3, i1);
    }
  }
}

// One flat face of size 2|a| x 2|b| around centre c, facing n.
void AddFace(Mesh& m, const Vector3& c, const Vector3& a, const Vector3& b, const Vector3& n) {
  AddGrid(m, 1, 1, [&](float u, float v, Vector3& p, Vector3& normal) {
    // Maps 0..1 to -1..1, so the four corners are c ± a ± b.
    p = c + a * (u * 2.0f - 1.0f) + b * (v * 2.0f - 1.0f);
    normal = n;
  });
}

// Rings of a sphere of radius r whose upper half is raised by lift and lower half lowered by it
// (lift 0: a sphere; lift > 0: a capsule with a straight band of height 2 * lift).
void AddRoundBody(Mesh& m, float r, float lift) {
  const int half = kRings / 2;
  auto ring = [&](float theta, float offset, float v) {
    const int base = m.vertexCount();
    // The last vertex repeats the position of the first but has u = 1 instead of 0, so the texture
    // closes at the seam without running backwards across the final segment.
    for (int s = 0; s <= kSegments; ++s) {
      const float phi = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(kSegments);
      const Vector3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
      AddVertex(m, n * r + Vector3(0.0f, offset, 0.0f), n, {static_cast<float>(s) / static_cast<float>(kSegments), v});
    }
    return base;
  };
  std::vector<int> rings;
  // A capsule has one ring more because its equator appears twice; total is the number of gaps
  // between rings, so v runs from exactly 1 at the top to 0 at the bottom.
  const int total = lift > 0.0f ? kRings + 1 : kRings;
  int k = 0;
  for (int i = 0; i <= kRings; ++i) {
    const float theta = Mathf::PI * static_cast<float>(i) / static_cast<float>(kRings);
    const float offset = i < half ? lift : (i > half ? -lift : lift);
    rings.push_back(ring(theta, offset, 1.0f - static_cast<float>(k++) / static_cast<float>(total)));
    // The equator is repeated at -lift, and joining the two copies forms the straight band. With r
    // = 0.5 and lift = 0.5 they lie at y = 0.5 and y = -0.5, and the poles at y = 1 and y = -1.
    if (i == half && lift > 0.0f) rings.push_back(ring(theta, -lift, 1.0f - static_cast<float>(k++) / static_cast<float>(total)));
  }
  for (size_t i = 0; i + 1 < rings.size(); ++i) {
    for (int s = 0; s < kSegments; ++s) {
      const int a = rings[i] + s;
      const int b = rings[i + 1] + s;
      // At a pole a whole ring falls on one point, so one of these two triangles has no area and
      // AddTriangle drops it.
      AddTriangle(m, a, b, b + 1);
      AddTriangle(m, a, b + 1, a + 1);
    }
  }
}

void AddDisc(Mesh& m, float r, float y, const Vector3& n) {
  const int centre = m.vertexCount();
  AddVertex(m, {0.0f, y, 0.0f}, n, {0.5f, 0.5f});
  for (int s = 0; s <= kSegments; ++s) {
    const float phi = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(kSegments);
    AddVertex(m, {std::cos(phi) * r, y, std::sin(phi) * r}, n, {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
  }
  // The rim has kSegments + 1 vertices, so the last triangle ends at centre + 25 with no
  // wrap-around. Both caps use this same order, as AddTriangle orients it by n.
  for (int s = 0; s < kSegments; ++s) AddTriangle(m, centre, centre + 1 + s, centre + 2 + s);
}

const char* PrimitiveName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Sphere: return "Sphere";
    case PrimitiveType::Capsule: return "Capsule";
    case PrimitiveType::Cylinder: return "Cylinder";
    case PrimitiveType::Cube: return "Cube";
    case PrimitiveType::Plane: return "Plane";
    case PrimitiveType::Quad: return "Quad";
  }
  return "Mesh";
}

}  // namespace

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    _bounds = Bounds();
    return;
  }
  // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
  // lies away from it.
  Vector3 lo = vertices.front();
  Vector3 hi = vertices.front();
  for (const Vector3& v : vertices) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  _bounds.SetMinMax(lo, hi);
}

std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) {
  auto mesh = std::make_shared<Mesh>(PrimitiveName(type));
  Mesh& m = *mesh;
  switch (type) {
    case PrimitiveType::Cube: {
      const std::array<Vector3, 6> normals = {Vector3::Right(), Vector3::Left(), Vector3::Up(),
                                              Vector3::Down(), Vector3::Forward(), Vector3::Back()};
      for (const Vector3& n : normals) {
        // For the top and bottom faces Up is parallel to n and the cross product below would be
        // zero, so the forward axis serves instead. For n = (0, 1, 0), up is (0, 0, 1) and right
        // is (1, 0, 0).
        const Vector3 up = std::abs(n.y) > 0.5f ? Vector3::Forward() * n.y : Vector3::Up();
        const Vector3 right = Vector3::Cross(up, -n);
        // Each face gets its own four vertices, 24 in all, so normals stay flat and edges sharp.
        AddFace(m, n * 0.5f, right * 0.5f, up * 0.5f, n);
      }
      break;
    }
    case PrimitiveType::Sphere:
      AddRoundBody(m, 0.5f, 0.0f);
      break;
    case PrimitiveType::Capsule:
      AddRoundBody(m, 0.5f, 0.5f);
      break;
    case PrimitiveType::Cylinder:
      AddGrid(m, kSegments, 1, [](float u, float v, Vector3& p, Vector3& n) {
        const float phi = 2.0f * Mathf::PI * u;
        n = Vector3(std::cos(phi), 0.0f, std::sin(phi));
        p = n * 0.5f + Vector3(0.0f, v * 2.0f - 1.0f, 0.0f);
      });
      // The caps repeat the rim positions because their normals point along y, while those of the
      // side point outwards.
      AddDisc(m, 0.5f, 1.0f, Vector3::Up());
      AddDisc(m, 0.5f, -1.0f, Vector3::Down());
      break;
    case PrimitiveType::Plane:
      AddGrid(m, 10, 10, [](float u, float v, Vector3& p, Vector3& n) {
        // Both axes run backwards: u = v = 0 is the corner (5, 0, 5) and u = v = 1 is (-5, 0, -5).
        p = Vector3(5.0f - u * 10.0f, 0.0f, 5.0f - v * 10.0f);
        n = Vector3::Up();
      });
      break;
    case PrimitiveType::Quad:
      AddFace(m, Vector3::Zero(), Vector3::Right() * 0.5f, Vector3::Up() * 0.5f, Vector3::Back());
      break;
  }
  m.RecalculateBounds();
  return mesh;
}

Ref<Mesh> Mesh::Primitive(PrimitiveType type) {
  // Indexed by the enum's value, so the size must cover every PrimitiveType. The array keeps the
  // meshes alive, and a change to one shows for all its users.
  static std::array<std::shared_ptr<Mesh>, 6> cache;
  auto& slot = cache[static_cast<size_t>(type)];
  if (!slot) slot = CreatePrimitive(type);
  return Ref<Mesh>(slot);
}

}  // namespace engine
