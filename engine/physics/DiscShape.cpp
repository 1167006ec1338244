#include "engine/physics/DiscShape.h"

#include <algorithm>

namespace engine {

DiscShape::DiscShape(btScalar radius, btScalar halfHeight)
    : btCylinderShape(btVector3(radius, halfHeight, radius)) {
  setMargin(halfHeight);
  setUserIndex(kUserIndex);
  SetSweep(btVector3(0, 0, 0), 0);
}

void DiscShape::SetSweep(const btVector3& sweep, btScalar turn) {
  _sweep = sweep;
  _turn = turn;
  // getBoundingSphere (the bounds at the identity pose, half their diagonal), without its
  // general pass through getAabb.
  const btScalar core = getHalfExtentsWithMargin().x() - getMargin();
  const btVector3 half(core + getMargin(), getMargin(), core + getMargin());
  btVector3 low = -half;
  btVector3 high = half;
  low.setMin(-half + sweep);
  high.setMax(half + sweep);
  const btVector3 t(turn, turn, turn);
  _sweptRadius = ((high + t) - (low - t)).length() * btScalar(0.5);
}

void DiscShape::getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const {
  // Exact bounds of the rounded disc (the cylinder's own are those of its bounding box, up to
  // 1.4 times wider for a coin turned about its axis, which would pair neighbours that do not
  // touch and join their sleep islands).
  const btVector3 n = t.getBasis().getColumn(1);
  const btScalar core = getHalfExtentsWithMargin().x() - getMargin();
  const btVector3 half(core * btSqrt(btMax(btScalar(0), 1 - n.x() * n.x())) + getMargin(),
                       core * btSqrt(btMax(btScalar(0), 1 - n.y() * n.y())) + getMargin(),
                       core * btSqrt(btMax(btScalar(0), 1 - n.z() * n.z())) + getMargin());
  aabbMin = t.getOrigin() - half;
  aabbMax = t.getOrigin() + half;
  const btVector3 turn(_turn, _turn, _turn);
  aabbMin.setMin(aabbMin + _sweep);
  aabbMax.setMax(aabbMax + _sweep);
  aabbMin -= turn;
  aabbMax += turn;
}

bool DiscShape::RayTest(const btTransform& pose, const btVector3& from, const btVector3& to, btScalar& fraction,
                        btVector3& normal) const {
  const btScalar m = getMargin();
  const btScalar core = getHalfExtentsWithMargin().x() - m;
  const btVector3 c = pose.getOrigin();
  const btVector3 n = pose.getBasis().getColumn(1);
  const btScalar length = (to - from).length();
  if (!(length > 0)) return false;
  const btVector3 u = (to - from) / length;
  // Distance from the point at s along the ray to the core disc (and that disc's closest point).
  auto distance = [&](btScalar s, btVector3& closest) {
    const btVector3 p = from + u * s;
    const btVector3 v = p - c;
    btVector3 radial = v - n * v.dot(n);
    const btScalar rho = radial.length();
    if (rho > core) radial *= core / rho;
    closest = c + radial;
    return (p - closest).length();
  };
  btVector3 q;
  if (distance(0, q) <= m) return false;
  // The part of the ray inside the bounding sphere.
  const btVector3 oc = from - c;
  const btScalar b = oc.dot(u);
  const btScalar disc = b * b - (oc.length2() - (core + m) * (core + m));
  if (disc < 0) return false;
  const btScalar root = btSqrt(disc);
  btScalar s0 = std::max(-b - root, btScalar(0));
  btScalar s1 = std::min(-b + root, length);
  if (s0 > s1) return false;
  // A face: the ray crosses the plane of the near face into the disc's slab within its core.
  const btScalar h0 = oc.dot(n);
  const btScalar dn = u.dot(n);
  if (btFabs(h0) > m && dn * h0 < 0) {
    const btScalar s = ((h0 > 0 ? m : -m) - h0) / dn;
    const btVector3 v = from + u * s - c;
    if (s <= length && (v - n * v.dot(n)).length2() <= core * core) {
      fraction = s / length;
      normal = h0 > 0 ? n : -n;
      return true;
    }
  }
  // The rim. The distance to a convex set is convex along a line: the ray enters where it first
  // falls to the margin, before its least value.
  constexpr int kSteps = 40;
  const btScalar golden = btScalar(0.6180339887);
  btScalar a0 = s0, a1 = s1;
  for (int i = 0; i < kSteps; ++i) {
    const btScalar x0 = a1 - (a1 - a0) * golden;
    const btScalar x1 = a0 + (a1 - a0) * golden;
    if (distance(x0, q) < distance(x1, q)) a1 = x1;
    else a0 = x0;
  }
  btScalar hi = (a0 + a1) * btScalar(0.5);
  if (distance(hi, q) > m) return false;
  btScalar lo = s0;
  for (int i = 0; i < kSteps; ++i) {
    const btScalar mid = (lo + hi) * btScalar(0.5);
    if (distance(mid, q) > m) lo = mid;
    else hi = mid;
  }
  const btVector3 p = from + u * hi;
  distance(hi, q);
  fraction = hi / length;
  normal = (p - q).normalized();
  return true;
}

}  // namespace engine
