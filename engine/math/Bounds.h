#pragma once
// Axis-aligned box given by its centre and half-size (extents).
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  Bounds() = default;
  // size is the full edge lengths; extents is half of it.
  Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

  Vector3 Min() const { return center - extents; }
  Vector3 Max() const { return center + extents; }
  Vector3 Size() const { return extents * 2.0f; }
  void SetMinMax(const Vector3& min, const Vector3& max);

  bool operator==(const Bounds&) const = default;

  // Points on the faces count as inside.
  bool Contains(const Vector3& point) const;
  // Grows the box to take in point / other.
  void Encapsulate(const Vector3& point);
  void Encapsulate(const Bounds& other);
  // True when the boxes share any point (touching faces intersect).
  bool Intersects(const Bounds& other) const;
  // True when the ray meets the box; distance is how far along the ray it enters
  // (0 when the origin is inside).
  bool IntersectRay(const Ray& ray) const;
  bool IntersectRay(const Ray& ray, float& distance) const;
};

}  // namespace engine
