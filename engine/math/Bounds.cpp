/*
 * Tests and grows boxes by working on their min and max corners, which are derived from centre and
 * extents on demand. Growing a box takes the outer corners and converts them back through
 * SetMinMax.
 */
#include "engine/math/Bounds.h"

#include <cmath>
#include <utility>

#include "engine/math/Mathf.h"

namespace engine {

void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
  // Corners at 1 and 5 on an axis give extents 2 and centre 3.
  extents = (max - min) * 0.5f;
  center = min + extents;
}

bool Bounds::Contains(const Vector3& p) const {
  const Vector3 lo = Min();
  const Vector3 hi = Max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

void Bounds::Encapsulate(const Vector3& point) {
  SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
  SetMinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
}

bool Bounds::Intersects(const Bounds& other) const {
  const Vector3 a0 = Min(), a1 = Max(), b0 = other.Min(), b1 = other.Max();
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
         a1.z >= b0.z;
}

bool Bounds::IntersectRay(const Ray& ray) const {
  float distance = 0.0f;
  return IntersectRay(ray, distance);
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  // Slab test: intersect the ray's parameter range with each axis's [min, max] slab.
  const Vector3 lo = Min();
  const Vector3 hi = Max();
  // Starting at 0 excludes the part behind the origin: a box wholly behind has a negative exit,
  // below tEnter, and misses.
  float tEnter = 0.0f;
  float tExit = Mathf::Infinity;
  for (int axis = 0; axis < 3; ++axis) {
    const float o = ray.origin[axis];
    const float d = ray.direction[axis];
    // A ray parallel to this slab never crosses its planes, so it misses if it starts outside and
    // is otherwise unconstrained by this axis.
    if (d == 0.0f) {
      if (o < lo[axis] || o > hi[axis]) return false;
      continue;
    }
    float t0 = (lo[axis] - o) / d;
    float t1 = (hi[axis] - o) / d;
    // A negative direction meets the high face first: origin 10, direction -1 and slab [2, 4] give
    // 8 and 6, swapped to enter at 6.
    if (t0 > t1) std::swap(t0, t1);
    tEnter = Mathf::Max(tEnter, t0);
    tExit = Mathf::Min(tExit, t1);
    if (tEnter > tExit) return false;
  }
  // Written only on a hit; a miss leaves the caller's value unchanged.
  distance = tEnter;
  return true;
}

}  // namespace engine
