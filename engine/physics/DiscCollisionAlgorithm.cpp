#include "engine/physics/DiscCollisionAlgorithm.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <initializer_list>

#include "engine/physics/DiscShape.h"
#include "engine/physics/PhysicsUnits.h"

namespace engine {

namespace {

constexpr btScalar kFaceCos = btScalar(0.96592583);  // 15 degrees
constexpr int kMaxCandidates = 8;

struct Candidate {
  btVector3 pointOnOther;
  btVector3 normal;
  btScalar depth;
};

// Scratch for one processCollision call (kept out of the algorithm object, whose size is bounded
// by the dispatcher's pool).
thread_local Candidate gCandidates[kMaxCandidates];
thread_local int gCandidateCount = 0;
// How far apart the pair may be and still meet within the substep.
thread_local btScalar gReach = 0;

DiscCollisionAlgorithm::Disc MakeDisc(const btCollisionObjectWrapper* w) {
  const auto* cyl = static_cast<const btCylinderShape*>(w->getCollisionShape());
  const btTransform& t = w->getWorldTransform();
  DiscCollisionAlgorithm::Disc d;
  d.c = t.getOrigin();
  d.n = t.getBasis().getColumn(1);
  d.m = cyl->getMargin();
  d.R = cyl->getHalfExtentsWithMargin().x() - d.m;
  return d;
}

// Unit direction of dir's projection on the disc plane; false when dir is (nearly) along the axis.
bool InPlane(const DiscCollisionAlgorithm::Disc& d, const btVector3& dir, btVector3& out,
             btScalar minSin = btScalar(1e-4)) {
  btVector3 t = dir - d.n * dir.dot(d.n);
  btScalar l2 = t.length2();
  if (l2 <= minSin * minSin * dir.length2()) return false;
  out = t / btSqrt(l2);
  return true;
}

btVector3 ClosestOnBox(const btTransform& box, const btVector3& he, const btVector3& p) {
  btVector3 l = box.invXform(p);
  l.setX(btClamped(l.x(), -he.x(), he.x()));
  l.setY(btClamped(l.y(), -he.y(), he.y()));
  l.setZ(btClamped(l.z(), -he.z(), he.z()));
  return box(l);
}

// A sphere (centre p, radius m) against the box: point on the box, normal out of it, depth.
void SphereBox(const btTransform& box, const btVector3& he, const btVector3& p, btScalar m, btVector3& onBox,
               btVector3& normal, btScalar& depth) {
  const btVector3 l = box.invXform(p);
  const btVector3 cl(btClamped(l.x(), -he.x(), he.x()), btClamped(l.y(), -he.y(), he.y()),
                     btClamped(l.z(), -he.z(), he.z()));
  const btVector3 dl = l - cl;
  const btScalar d2 = dl.length2();
  if (d2 > btScalar(1e-12)) {
    const btScalar d = btSqrt(d2);
    normal = box.getBasis() * (dl / d);
    onBox = box(cl);
    depth = d - m;
    return;
  }
  // Centre inside: out through the nearest face.
  btScalar best = BT_LARGE_FLOAT;
  int axis = 0;
  btScalar sign = 1;
  for (int i = 0; i < 3; ++i) {
    const btScalar f = he[i] - btFabs(l[i]);
    if (f < best) {
      best = f;
      axis = i;
      sign = l[i] < 0 ? -1 : 1;
    }
  }
  btVector3 ln(0, 0, 0);
  ln[axis] = sign;
  btVector3 lf = l;
  lf[axis] = sign * he[axis];
  normal = box.getBasis() * ln;
  onBox = box(lf);
  depth = -best - m;
}

btScalar BoundingRadius(const btCollisionShape* shape) {
  if (DiscShape::Is(shape)) return static_cast<const DiscShape*>(shape)->sweptRadius();
  btVector3 centre;
  btScalar radius;
  shape->getBoundingSphere(centre, radius);
  return radius;
}

}  // namespace

// -------------------------------------------------------------------------------------------------
// [SECTION] Geometry

btVector3 DiscCollisionAlgorithm::ClosestOnDisc(const Disc& d, const btVector3& p, bool* inside) {
  const btVector3 v = p - d.c;
  const btVector3 vp = v - d.n * v.dot(d.n);
  const btScalar l2 = vp.length2();
  if (l2 <= d.R * d.R) {
    if (inside) *inside = true;
    return d.c + vp;
  }
  if (inside) *inside = false;
  return d.c + vp * (d.R / btSqrt(l2));
}

btScalar DiscCollisionAlgorithm::DistanceToDisc2(const Disc& d, const btVector3& p) {
  const btVector3 v = p - d.c;
  const btScalar h = v.dot(d.n);
  const btScalar rho2 = v.length2() - h * h;
  btScalar out = 0;
  if (rho2 > d.R * d.R) out = btSqrt(rho2) - d.R;
  return h * h + out * out;
}

btScalar DiscCollisionAlgorithm::RimToDisc(const Disc& a, const btMatrix3x3& ba, const Disc& b, btVector3& p,
                                           btVector3& q) {
  // The rim point lowest towards b's plane is the answer when it lies over b's face.
  const btScalar side = (a.c - b.c).dot(b.n) >= 0 ? 1 : -1;
  btVector3 t;
  if (InPlane(a, -b.n * side, t)) {
    p = a.c + t * a.R;
    bool inside;
    q = ClosestOnDisc(b, p, &inside);
    if (inside && (p - b.c).dot(b.n) * side >= 0) return (p - q).length2();
  }
  // Otherwise (the closest point involves b's rim) search the rim angle: twelve samples, then a
  // golden-section refinement around the best (to about a degree).
  const btVector3 u = ba.getColumn(0) * a.R;
  const btVector3 v = ba.getColumn(2) * a.R;
  auto at = [&](btScalar th) { return a.c + u * btCos(th) + v * btSin(th); };
  constexpr int kCoarse = 12;
  static const btScalar kCos[kCoarse] = {1, 0.8660254f, 0.5f, 0, -0.5f, -0.8660254f,
                                         -1, -0.8660254f, -0.5f, 0, 0.5f, 0.8660254f};
  static const btScalar kSin[kCoarse] = {0, 0.5f, 0.8660254f, 1, 0.8660254f, 0.5f,
                                         0, -0.5f, -0.8660254f, -1, -0.8660254f, -0.5f};
  btScalar best = BT_LARGE_FLOAT;
  int bestI = 0;
  for (int i = 0; i < kCoarse; ++i) {
    const btScalar d2 = DistanceToDisc2(b, a.c + u * kCos[i] + v * kSin[i]);
    if (d2 < best) {
      best = d2;
      bestI = i;
    }
  }
  const btScalar bestTh = SIMD_2_PI * btScalar(bestI) / kCoarse;
  btScalar lo = bestTh - SIMD_2_PI / kCoarse;
  btScalar hi = bestTh + SIMD_2_PI / kCoarse;
  const btScalar g = btScalar(0.6180339887);
  btScalar x1 = hi - g * (hi - lo);
  btScalar x2 = lo + g * (hi - lo);
  btScalar f1 = DistanceToDisc2(b, at(x1));
  btScalar f2 = DistanceToDisc2(b, at(x2));
  for (int i = 0; i < 8; ++i) {
    if (f1 < f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - g * (hi - lo);
      f1 = DistanceToDisc2(b, at(x1));
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + g * (hi - lo);
      f2 = DistanceToDisc2(b, at(x2));
    }
  }
  btScalar th = f1 < f2 ? x1 : x2;
  btScalar f = btMin(f1, f2);
  if (best < f) {
    th = bestTh;
    f = best;
  }
  p = at(th);
  q = ClosestOnDisc(b, p);
  return f;
}

// -------------------------------------------------------------------------------------------------
// [SECTION] Algorithm

DiscCollisionAlgorithm::DiscCollisionAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                               const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1, Other other, bool discIsBody1)
    : btActivatingCollisionAlgorithm(ci, body0, body1), _other(other), _discIsBody1(discIsBody1) {}

DiscCollisionAlgorithm::~DiscCollisionAlgorithm() {
  if (_manifold) m_dispatcher->releaseManifold(_manifold);
  if (_speculative) m_dispatcher->releaseManifold(_speculative);
}

void DiscCollisionAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
  if (_manifold) manifolds.push_back(_manifold);
  if (_speculative) manifolds.push_back(_speculative);
}

void DiscCollisionAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                              const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                                              btManifoldResult* result) {
  // The pair's contact breaking threshold, as the dispatcher gives a manifold made now; taken
  // once, so that the pair's manifolds, made as it touches, keep the same one.
  if (_baseThreshold == 0) {
    const auto* dispatcher = static_cast<const btCollisionDispatcher*>(m_dispatcher);
    _baseThreshold =
        (dispatcher->getDispatcherFlags() & btCollisionDispatcher::CD_USE_RELATIVE_CONTACT_BREAKING_THRESHOLD)
            ? btMin(body0->getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold),
                    body1->getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold))
            : gContactBreakingThreshold;
  }

  // How far the two may close in during this substep.
  btScalar speed = 0;
  btVector3 relative(0, 0, 0);
  for (const btCollisionObjectWrapper* w : {body0, body1}) {
    const btRigidBody* rb = btRigidBody::upcast(w->getCollisionObject());
    if (!rb) continue;
    // How fast a point of the shape may move by its turning: the spin times the radius of the
    // shape's bounds (computed only when it turns; a disc keeps it).
    const btScalar spin = rb->getAngularVelocity().length();
    if (spin > 0) speed += spin * BoundingRadius(w->getCollisionShape());
    relative += (w == body0) ? rb->getLinearVelocity() : -rb->getLinearVelocity();
  }
  speed += relative.length();
  gReach = _baseThreshold + speed * info.m_timeStep * btScalar(PhysicsUnits::speculativeFactor);

  const btCollisionObjectWrapper* wd = _discIsBody1 ? body1 : body0;
  const btCollisionObjectWrapper* wo = _discIsBody1 ? body0 : body1;
  const Disc a = MakeDisc(wd);
  const btMatrix3x3& ba = wd->getWorldTransform().getBasis();
  gCandidateCount = 0;
  switch (_other) {
    case Other::Disc:
      CollideDiscDisc(a, ba, MakeDisc(wo), wo->getWorldTransform().getBasis());
      break;
    case Other::Box: {
      const auto* box = static_cast<const btBoxShape*>(wo->getCollisionShape());
      CollideDiscBox(a, ba, wo->getWorldTransform(), box->getHalfExtentsWithMargin());
      break;
    }
    case Other::Plane: {
      const auto* plane = static_cast<const btStaticPlaneShape*>(wo->getCollisionShape());
      const btTransform& t = wo->getWorldTransform();
      CollideDiscPlane(a, ba, t.getBasis() * plane->getPlaneNormal(),
                       t(plane->getPlaneNormal() * plane->getPlaneConstant()));
      break;
    }
  }
  Deliver(body0, body1, result);
  if (!_manifold) return;
  result->refreshContactPoints();
  // A pair whose bounds overlap but that does not touch holds no manifold (a coin in a heap
  // overlaps the bounds of a dozen others and touches a few).
  if (_manifold->getNumContacts() == 0) {
    m_dispatcher->releaseManifold(_manifold);
    _manifold = nullptr;
  }
}

void DiscCollisionAlgorithm::Emit(const btVector3& pointOnOther, const btVector3& normalToDisc, btScalar depth) {
  if (gCandidateCount < kMaxCandidates) gCandidates[gCandidateCount++] = Candidate{pointOnOther, normalToDisc, depth};
}

void DiscCollisionAlgorithm::Deliver(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                     btManifoldResult* result) {
  // Candidates are in disc terms; Bullet wants the normal from body1 to body0 and the point on
  // body1.
  bool touching = false;
  for (int i = 0; i < gCandidateCount; ++i) {
    const Candidate& c = gCandidates[i];
    if (c.depth > _baseThreshold) continue;
    touching = true;
    if (!_manifold) {
      _manifold = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
      _manifold->setContactBreakingThreshold(_baseThreshold);
    }
    result->setPersistentManifold(_manifold);
    if (!_discIsBody1)
      result->addContactPoint(c.normal, c.pointOnOther, c.depth);
    else
      result->addContactPoint(-c.normal, c.pointOnOther + c.normal * c.depth, c.depth);
  }
  if (_manifold) result->setPersistentManifold(_manifold);
  if (_speculative) {
    // Renewed every substep; released while the pair is not closing in.
    m_dispatcher->releaseManifold(_speculative);
    _speculative = nullptr;
  }
  if (touching || gCandidateCount == 0) return;

  const btCollisionObject* o0 = body0->getCollisionObject();
  const btCollisionObject* o1 = body1->getCollisionObject();
  for (int i = 0; i < gCandidateCount; ++i) {
    const Candidate& c = gCandidates[i];
    if (c.depth > gReach) continue;
    if (!_speculative) _speculative = m_dispatcher->getNewManifold(o0, o1);
    if (_speculative->getNumContacts() >= 4) break;
    const btVector3 n = _discIsBody1 ? -c.normal : c.normal;
    const btVector3 onB = _discIsBody1 ? c.pointOnOther + c.normal * c.depth : c.pointOnOther;
    const btVector3 onA = onB + n * c.depth;
    btManifoldPoint pt(o0->getWorldTransform().invXform(onA), o1->getWorldTransform().invXform(onB), n, c.depth);
    pt.m_positionWorldOnA = onA;
    pt.m_positionWorldOnB = onB;
    pt.m_combinedFriction = btManifoldResult::calculateCombinedFriction(o0, o1);
    pt.m_combinedRestitution = btManifoldResult::calculateCombinedRestitution(o0, o1);
    pt.m_partId0 = body0->m_partId;
    pt.m_partId1 = body1->m_partId;
    pt.m_index0 = body0->m_index;
    pt.m_index1 = body1->m_index;
    _speculative->addManifoldPoint(pt, true);
  }
}

void DiscCollisionAlgorithm::FacePoints(const Disc& a, const btMatrix3x3& ba, const btVector3& towardsA,
                                        btVector3 out[4]) {
  btVector3 u = ba.getColumn(0) * a.R;
  btVector3 v = ba.getColumn(2) * a.R;
  const btScalar k = btScalar(0.70710678);
  const btVector3 u2 = (u + v) * k;
  const btVector3 v2 = (v - u) * k;
  const btScalar low0 = btMin(-btFabs(u.dot(towardsA)), -btFabs(v.dot(towardsA)));
  const btScalar low1 = btMin(-btFabs(u2.dot(towardsA)), -btFabs(v2.dot(towardsA)));
  const btScalar hysteresis = a.R * btScalar(0.004);
  if (_faceSet == 0 && low1 < low0 - hysteresis)
    _faceSet = 1;
  else if (_faceSet == 1 && low0 < low1 - hysteresis)
    _faceSet = 0;
  if (_faceSet == 1) {
    u = u2;
    v = v2;
  }
  out[0] = a.c + u;
  out[1] = a.c + v;
  out[2] = a.c - u;
  out[3] = a.c - v;
}

void DiscCollisionAlgorithm::CollideDiscPlane(const Disc& a, const btMatrix3x3& ba, const btVector3& normal,
                                              const btVector3& onPlane) {
  auto add = [&](const btVector3& p) {
    const btScalar h = (p - onPlane).dot(normal);
    Emit(p - normal * h, normal, h - a.m);
  };
  if (btFabs(a.n.dot(normal)) >= kFaceCos) {
    btVector3 s[4];
    FacePoints(a, ba, normal, s);
    for (const btVector3& p : s) add(p);
    return;
  }
  btVector3 t;
  if (InPlane(a, -normal, t)) add(a.c + t * a.R);
}

void DiscCollisionAlgorithm::CollideDiscBox(const Disc& a, const btMatrix3x3& ba, const btTransform& box,
                                            const btVector3& he) {
  btVector3 onBox, normal;
  btScalar depth;
  SphereBox(box, he, a.c, a.m, onBox, normal, depth);  // the face (or edge) the disc is over
  if (btFabs(a.n.dot(normal)) >= kFaceCos) {
    btVector3 s[4];
    FacePoints(a, ba, normal, s);
    for (const btVector3& p : s) {
      SphereBox(box, he, p, a.m, onBox, normal, depth);
      Emit(onBox, normal, depth);
    }
    return;
  }
  // Leaning or on edge: the rim point closest to the box, by alternating between the nearest box
  // point and the nearest rim point, from the rim point lowest towards the box.
  btVector3 t;
  if (!InPlane(a, -normal, t)) return;
  btVector3 p = a.c + t * a.R;
  for (int i = 0; i < 6; ++i) {
    const btVector3 q = ClosestOnBox(box, he, p);
    if (!InPlane(a, q - a.c, t)) break;
    p = a.c + t * a.R;
  }
  SphereBox(box, he, p, a.m, onBox, normal, depth);
  Emit(onBox, normal, depth);
}

void DiscCollisionAlgorithm::CollideDiscDisc(const Disc& a, const btMatrix3x3& ba, const Disc& b,
                                             const btMatrix3x3& bb) {
  const btScalar mm = a.m + b.m;
  {
    // Cheap lower bounds of the distance: the centres, and each disc against the other's plane.
    const btScalar reach = mm + gReach;
    const btVector3 dc = a.c - b.c;
    const btScalar rr = a.R + b.R + reach;
    if (dc.length2() > rr * rr) return;
    const btScalar c = a.n.dot(b.n);
    const btScalar s = btSqrt(btMax(btScalar(0), 1 - c * c));
    if (btFabs(dc.dot(b.n)) - a.R * s > reach) return;
    if (btFabs(dc.dot(a.n)) - b.R * s > reach) return;
  }
  const btScalar sideB = (a.c - b.c).dot(b.n) >= 0 ? 1 : -1;  // a's side of b's plane
  const btScalar sideA = (b.c - a.c).dot(a.n) >= 0 ? 1 : -1;  // b's side of a's plane
  const btVector3 nB = b.n * sideB;                            // b's face normal towards a
  const btVector3 nA = -a.n * sideA;                           // a's face normal, seen from b
  bool face = btFabs(a.n.dot(b.n)) >= kFaceCos && nB.dot(nA) > 0;
  btVector3 N(0, 0, 0);
  btVector3 w(0, 0, 0);
  btScalar offset = 0;
  if (face) {
    // The footprints must overlap by a good part of a radius, else the rims meet edge on.
    N = (nB + nA).normalized();
    w = b.c - a.c;
    w -= N * w.dot(N);
    offset = w.length();
    face = a.R + b.R - offset >= btScalar(0.2) * btMin(a.R, b.R);
  }
  if (face) {
    // a's rim point over b's face (b's normal), b's rim point under a's face (a's normal), and a
    // point where both rims meet (the mean normal), each at the gap of the two faces there.
    auto aOverB = [&](const btVector3& p) {
      const btScalar h = (p - b.c).dot(b.n) * sideB;
      Emit(p - nB * h + nB * b.m, nB, h - mm);
    };
    auto bUnderA = [&](const btVector3& p) {
      const btScalar h = (p - a.c).dot(a.n) * sideA;
      Emit(p + nA * b.m, nA, h - mm);
    };
    auto corner = [&](const btVector3& x) {
      const btScalar ta = (a.c - x).dot(a.n) / N.dot(a.n);
      const btScalar tb = (b.c - x).dot(b.n) / N.dot(b.n);
      Emit(x + N * (tb + b.m), N, ta - tb - mm);
    };
    btVector3 s[4];
    if (offset + a.R <= b.R) {
      // a lies wholly over b: four points of a's rim.
      FacePoints(a, ba, nB, s);
      for (const btVector3& p : s) aOverB(p);
      return;
    }
    if (offset + b.R <= a.R) {
      FacePoints(b, bb, nA, s);
      for (const btVector3& p : s) bUnderA(p);
      return;
    }
    // The overlap is a lens: its two tips (each disc's rim point towards the other centre) and
    // its two corners (where the rims cross).
    const btVector3 u = w / offset;
    const btVector3 v = N.cross(u);
    btVector3 ta, tb;
    if (InPlane(a, u, ta)) aOverB(a.c + ta * a.R);
    if (InPlane(b, -u, tb)) bUnderA(b.c + tb * b.R);
    const btScalar along = (offset * offset + a.R * a.R - b.R * b.R) / (2 * offset);
    const btScalar across = btSqrt(btMax(btScalar(0), a.R * a.R - along * along));
    corner(a.c + u * along + v * across);
    corner(a.c + u * along - v * across);
    return;
  }
  // Edge contact: the nearer of a's rim against b and b's rim against a.
  btVector3 pa, qb, pb, qa;
  const btScalar dA = RimToDisc(a, ba, b, pa, qb);
  const btScalar dB = RimToDisc(b, bb, a, pb, qa);
  btVector3 onA = dA <= dB ? pa : qa;
  btVector3 onB = dA <= dB ? qb : pb;
  const btScalar d2 = btMin(dA, dB);
  btScalar dist;
  if (d2 > btScalar(1e-12)) {
    dist = btSqrt(d2);
    N = (onA - onB) / dist;
  } else {
    // The cores cross: out along b's normal on a's side.
    btVector3 t;
    N = nB;
    if (!InPlane(a, -N, t)) return;
    onA = a.c + t * a.R;
    dist = (onA - b.c).dot(N);
    onB = onA - N * dist;
  }
  Emit(onB + N * b.m, N, dist - mm);
}

// -------------------------------------------------------------------------------------------------
// [SECTION] Registration

btCollisionAlgorithm* DiscCollisionAlgorithm::Registry::Func::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
  auto partner = [](const btCollisionShape* s, Other& other) {
    switch (s->getShapeType()) {
      case CYLINDER_SHAPE_PROXYTYPE:
        other = Other::Disc;
        return DiscShape::Is(s);
      case BOX_SHAPE_PROXYTYPE:
        other = Other::Box;
        return true;
      case STATIC_PLANE_PROXYTYPE:
        other = Other::Plane;
        return true;
      default:
        return false;
    }
  };
  Other other = Other::Disc;
  bool discIsBody1;
  if (DiscShape::Is(body0->getCollisionShape()) && partner(body1->getCollisionShape(), other))
    discIsBody1 = false;
  else if (DiscShape::Is(body1->getCollisionShape()) && partner(body0->getCollisionShape(), other))
    discIsBody1 = true;
  else
    return fallback->CreateCollisionAlgorithm(ci, body0, body1);
  void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(DiscCollisionAlgorithm));
  return new (mem) DiscCollisionAlgorithm(ci, body0, body1, other, discIsBody1);
}

void DiscCollisionAlgorithm::Registry::Register(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config) {
  static constexpr int kPairs[5][2] = {{CYLINDER_SHAPE_PROXYTYPE, CYLINDER_SHAPE_PROXYTYPE},
                                       {CYLINDER_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE},
                                       {BOX_SHAPE_PROXYTYPE, CYLINDER_SHAPE_PROXYTYPE},
                                       {CYLINDER_SHAPE_PROXYTYPE, STATIC_PLANE_PROXYTYPE},
                                       {STATIC_PLANE_PROXYTYPE, CYLINDER_SHAPE_PROXYTYPE}};
  for (int i = 0; i < 5; ++i) {
    _funcs[i].fallback = config.getCollisionAlgorithmCreateFunc(kPairs[i][0], kPairs[i][1]);
    dispatcher.registerCollisionCreateFunc(kPairs[i][0], kPairs[i][1], &_funcs[i]);
  }
}

}  // namespace engine
