#include "engine/physics/DiscShape.h"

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

}  // namespace engine
