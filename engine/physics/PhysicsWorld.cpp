/*
 * Advances the simulation by one fixed step and answers ray queries. FixedStep first syncs bodies
 * with the game, then runs n substeps, each feeding pushes and kinematic poses in, solving, and
 * tracking contacts; PostStep then writes poses back and updates the sleep windows. Contact events
 * wait until AfterFixedStep delivers them. Raycast syncs too and walks the broadphase, keeping the
 * nearest hit on the wanted layers. The layer masks live in PhysicsWorld and are shared by pointer
 * with the broadphase filter, so the two flags in Impl postpone the costly refreshes until they
 * are needed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/DiscShape.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BodyBridge.h"
#include "engine/physics/internal/BulletWorld.h"
#include "engine/physics/internal/ContactTracker.h"

namespace engine {

namespace {

// ---------------------------------------------------------------------------------------------
// [SECTION] Helpers

bool Interacts(const PhysicsBody& a, const PhysicsBody& b, const std::uint32_t* masks) {
  // A body may be left with no colliders; it then pairs with nothing.
  if (a.colliders.empty() || b.colliders.empty()) return false;
  // A trigger carries the rigid body it is attached to, so this keeps it from reporting its own
  // body. The null test matters: two bodies without a rigid body would otherwise count as the same
  // owner.
  if (a.rigidbody && a.rigidbody == b.rigidbody) return false;
  // Reading one row is enough because IgnoreLayerCollision writes both directions. Both layers
  // must be within 0..31 for the index and the shift.
  if (((masks[a.layer] >> b.layer) & 1u) == 0) return false;
  using K = PhysicsBody::Kind;
  // Without a dynamic body only trigger against kinematic remains. Static/static,
  // static/kinematic, kinematic/kinematic, trigger/static and trigger/trigger pairs are all
  // refused.
  if (a.kind == K::Dynamic || b.kind == K::Dynamic) return true;
  return (a.kind == K::Trigger && b.kind == K::Kinematic) || (b.kind == K::Trigger && a.kind == K::Kinematic);
}

class LayerFilter : public btOverlapFilterCallback {
 public:
  // Keeps the pointer, not a copy: later mask changes are seen on the next question, and the array
  // must outlive the filter.
  explicit LayerFilter(const std::uint32_t* layerMasks) : masks(layerMasks) {}
  const std::uint32_t* masks;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const PhysicsBody* a = BodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const PhysicsBody* b = BodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    return a && b && Interacts(*a, *b, masks);
  }
};

// The nearest hit whose collider is on a layer of the mask.
class NearestRay : public btCollisionWorld::RayResultCallback {
 public:
  // Unsigned, so that the shift in OnMask brings in zeros; a mask of -1 becomes all 32 bits set.
  explicit NearestRay(int mask) : _mask(static_cast<std::uint32_t>(mask)) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const PhysicsBody* b = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!b || b->colliders.empty()) return false;
    // With one collider the layer decides at once. With several, the child that will be hit is not
    // known yet, so the body passes and addSingleResult checks the child's own layer.
    if (b->colliders.size() == 1) return b->colliders[0] && OnMask(b->colliders[0]);
    return true;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const PhysicsBody* b = BodyOf(r.m_collisionObject);
    // Without shape info the index is -1, which ColliderFor accepts only for a body with a single
    // collider; for several it gives null and the hit is dropped.
    Collider* c = b->ColliderFor(r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
    // Returning the old fraction leaves the ray at its present length, so a collider off the mask
    // does not hide one behind it.
    if (!c || !OnMask(c) || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    collider = c;
    normal = normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
  Collider* collider = nullptr;
  btVector3 normal{0, 1, 0};

 private:
  bool OnMask(const Collider* c) const {
    const int layer = c->gameObject()->layer();
    return layer >= 0 && layer < 32 && ((_mask >> layer) & 1u) != 0;
  }
  std::uint32_t _mask;
};

// Walks the broadphase's objects for a ray (the sweep-and-prune keeps no ray tree: it hands over
// every object). The bounds come first; then rounded discs (the coins) are tested by their own
// geometry and other shapes by Bullet's convex casts, which cost microseconds each and used to run
// for every object in the world.
class RayWalk : public btBroadphaseRayCallback {
 public:
  RayWalk(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result)
      : _from(from), _to(to), _result(result) {
    _fromPose.setIdentity();
    _fromPose.setOrigin(from);
    _toPose.setIdentity();
    _toPose.setOrigin(to);
    const btVector3 direction = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      // An axis the ray does not move along gets a huge inverse instead of a division by zero.
      m_rayDirectionInverse[i] = direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = direction.dot(to - from);
    _length = (to - from).length();
    _direction = _length > 0 ? (to - from) / _length : btVector3(0, 0, 0);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    // Fraction 0 is the start of the ray; nothing can be nearer.
    if (_result.m_closestHitFraction == btScalar(0)) return false;
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    // The bounding sphere about the object's origin, nearest of all.
    if (const PhysicsBody* b = BodyOf(o); b && b->boundRadius > 0) {
      const btVector3 w = o->getWorldTransform().getOrigin() - _from;
      // The ray is clamped at the best hit so far, so bodies behind it fall out here. For a ray of
      // 400 units with a hit at 0.25, along stops at 100: a body of radius 2 centred on the ray at
      // 150 is 50 away and is skipped.
      const btScalar along = std::clamp(w.dot(_direction), btScalar(0), _length * _result.m_closestHitFraction);
      if ((w - _direction * along).length2() > b->boundRadius * b->boundRadius) return true;
    }
    if (!_result.needsCollision(o->getBroadphaseHandle())) return true;
    const btCollisionShape* shape = o->getCollisionShape();
    btVector3 low, high;
    shape->getAabb(o->getWorldTransform(), low, high);
    // Passed in as the far limit of the box test, so a box that starts beyond the nearest hit is
    // rejected as well.
    btScalar enter = _result.m_closestHitFraction;
    btVector3 boxNormal;
    if (!btRayAabb(_from, _to, low, high, enter, boxNormal)) return true;
    if (DiscShape::Is(shape)) {
      btScalar fraction;
      btVector3 normal;
      // The swept bounds above only sort out candidates; RayTest uses the disc at its actual pose.
      // It knows nothing of earlier hits, so addSingleResult still compares the fractions. Its
      // normal is already in world space, hence the true.
      if (static_cast<const DiscShape*>(shape)->RayTest(o->getWorldTransform(), _from, _to, fraction, normal)) {
        btCollisionWorld::LocalRayResult hit(o, nullptr, normal, fraction);
        _result.addSingleResult(hit, true);
      }
      return true;
    }
    btCollisionWorld::rayTestSingle(_fromPose, _toPose, o, shape, o->getWorldTransform(), _result);
    return true;
  }

 private:
  btVector3 _from;
  btVector3 _to;
  btVector3 _direction;
  btScalar _length;
  btTransform _fromPose;
  btTransform _toPose;
  btCollisionWorld::RayResultCallback& _result;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// [SECTION] State

struct PhysicsWorld::Impl {
  explicit Impl(const std::uint32_t* layerMasks) : filter(layerMasks), world(filter) {}

  // Declaration order matters: the world is built with the filter, and the bridge with the world
  // and the tracker. Destruction runs the other way, so the bridge goes while both still exist.
  LayerFilter filter;
  BulletWorld world;
  ContactTracker contacts;
  BodyBridge bodies{world, contacts};  // removes its bodies from the world before it goes
  // Set when a layer pair changes, cleared by Sync once the filter has been refreshed.
  bool filterDirty = false;
  // Set by each completed step, cleared by the first Raycast after it, so steps without rays do
  // not pay for the update.
  bool aabbsStale = false;

  void PreSubstep(int k, int n, btScalar h);
  void PostStep(float dt, btScalar h);
};

// ---------------------------------------------------------------------------------------------
// [SECTION] Stepping

// Forces and impulses of the pushed bodies (a sleeping one wakes), then the per-substep state of
// the bodies listed in the substep (awake or kinematic): kinematic poses on their way, calm time,
// the disc's swept bounds, the velocities contact events report.
void PhysicsWorld::Impl::PreSubstep(int k, int n, btScalar h) {
  for (PhysicsBody* b : bodies.PushedBodies()) {
    btRigidBody* o = b->object.get();
    Rigidbody* rb = b->rigidbody;
    if (!o || b->kind != PhysicsBody::Kind::Dynamic) continue;
    bool push = false;
    // k counts from 1. Impulses act once, in the first substep, while forces are applied again in
    // each: with five substeps of 4 ms a force acts for the whole 20 ms.
    if (k == 1) {
      if (rb->_impulse != Vector3::Zero()) {
        o->applyCentralImpulse(ToBullet(rb->_impulse) * kScale);
        push = true;
      }
      if (rb->_torqueImpulse != Vector3::Zero()) {
        // Torque contains length squared, so the scale enters twice: 1 N m becomes 10,000 in
        // Bullet units.
        o->applyTorqueImpulse(ToBullet(rb->_torqueImpulse) * (kScale * kScale));
        push = true;
      }
      if (rb->_angularVelocityChange != Vector3::Zero()) {
        // Changes the velocity directly, whatever the inertia. Angles need no scale, and the
        // angular factor removes locked axes.
        o->setAngularVelocity(o->getAngularVelocity() + ToBullet(rb->_angularVelocityChange) * o->getAngularFactor());
        push = true;
      }
    }
    if (rb->_force != Vector3::Zero()) {
      o->applyCentralForce(ToBullet(rb->_force) * kScale);
      push = true;
    }
    if (rb->_torque != Vector3::Zero()) {
      o->applyTorque(ToBullet(rb->_torque) * (kScale * kScale));
      push = true;
    }
    if (rb->_angularAcceleration != Vector3::Zero()) {
      // Scaled by h, so the n substeps together add acceleration x dt.
      o->setAngularVelocity(o->getAngularVelocity() + ToBullet(rb->_angularAcceleration) * o->getAngularFactor() * h);
      push = true;
    }
    // A push ends the status of a body merely woken by a contact. Values that are all zero do not
    // count as a push.
    if (push) b->struck = false;
    if (push && !o->isActive()) {
      o->activate(true);
      // Starts the calm time afresh; the old value could send the body back to sleep at once.
      b->calm = 0;
      world.Woken(o);
    }
  }
  for (btRigidBody* o : world.SubstepBodies()) {
    PhysicsBody* b = BodyOf(o);
    if (b->kind == PhysicsBody::Kind::Kinematic) {
      // A listed kinematic body must have its motion set by now; it is dereferenced unchecked.
      const PhysicsBody::Motion& motion = *b->motion;
      btTransform pose = motion.to;
      // The last substep takes the target itself, free of interpolation rounding. With n = 5 the
      // earlier ones stand at 0.2, 0.4, 0.6 and 0.8 of the way.
      if (k < n) {
        const btScalar t = btScalar(k) / btScalar(n);
        pose.setOrigin(motion.from.getOrigin().lerp(motion.to.getOrigin(), t));
        pose.setRotation(motion.from.getRotation().slerp(motion.to.getRotation(), t));
      }
      o->setWorldTransform(pose);
      b->approachVelocity = b->preVelocity;
      b->preVelocity = b->kinematicVelocity;
      continue;
    }
    if (b->kind != PhysicsBody::Kind::Dynamic) continue;
    // Replaces Bullet's own timer, so that sleep follows the displacement window kept in PostStep.
    o->setDeactivationTime(b->calm);
    if (b->disc) {
      const btScalar ahead = h * btScalar(PhysicsUnits::speculativeFactor);
      // At 5 m/s (500 units/s) and h = 4 ms, ahead is 0.006 s and the bounds reach 3 units
      // forward, fifteen times the thickness of a 0.2 unit coin. The second value bounds the arc a
      // rim point can travel.
      b->disc->SetSweep(o->getLinearVelocity() * ahead, o->getAngularVelocity().length() * b->boundRadius * ahead);
    }
    // The velocity at the end of the previous substep had nothing stopped it.
    b->approachVelocity = b->preVelocity + o->getGravity() * h;
    // Must come after the line above, which still needs the previous substep's value.
    b->preVelocity = o->getLinearVelocity();
  }
}

// Used-up pushes are cleared; every body listed at some time of the step writes its pose to its
// Transform and moves its sleep window on. One that fell asleep keeps the velocities a sleeping
// body reports in contact events (at rest, feeling gravity for a substep of h).
void PhysicsWorld::Impl::PostStep(float dt, btScalar h) {
  // Clears the pushes of kinematic bodies too, though PreSubstep never applied them; they do not
  // wait for the body to become dynamic.
  for (PhysicsBody* b : bodies.PushedBodies()) {
    Rigidbody* rb = b->rigidbody;
    for (Vector3* v : {&rb->_force, &rb->_impulse, &rb->_torque, &rb->_torqueImpulse, &rb->_angularAcceleration,
                       &rb->_angularVelocityChange})
      *v = Vector3::Zero();
  }
  bodies.ClearPushed();
  // Squared Bullet units, to compare with length2(): 1 mm is 0.1 units, so 0.01 here, and the 2 mm
  // of the jitter window gives 0.04.
  const btScalar sleepDistance2 = PhysicsUnits::sleepDistance * kScale * PhysicsUnits::sleepDistance * kScale;
  const btScalar jitterDistance2 = PhysicsUnits::jitterDistance * kScale * PhysicsUnits::jitterDistance * kScale;
  for (btRigidBody* o : world.StepBodies()) {
    PhysicsBody& b = *BodyOf(o);
    Rigidbody* rb = b.rigidbody;
    if (b.kind == PhysicsBody::Kind::Kinematic) {
      if (b.writeBack) {
        const btTransform& pose = o->getWorldTransform();
        rb->transform()->SetPositionAndRotation(FromBullet(pose.getOrigin()) / kScale,
                                                FromBulletRotation(pose.getRotation()));
        // Read back from the Transform instead of copied from pose, so that the record matches
        // exactly what the Transform reports, along with its version after this write.
        b.syncedPosition = rb->transform()->position();
        b.syncedRotation = rb->transform()->rotation();
        b.syncedVersion = rb->transform()->version();
      }
      continue;
    }
    if (b.kind != PhysicsBody::Kind::Dynamic) continue;
    const btTransform& pose = o->getWorldTransform();
    Transform* t = rb->transform();
    t->SetPositionAndRotation(FromBullet(pose.getOrigin()) / kScale, FromBulletRotation(pose.getRotation()));
    b.syncedPosition = t->position();
    b.syncedRotation = t->rotation();
    b.syncedVersion = t->version();
    // Sleeping: calm while the body stays near its anchor pose.
    if (!o->isActive()) {
      b.calm = 0;
      // Makes both windows below start anew at the pose where the body is next found awake.
      b.wasAsleep = true;
      // No travel to cover at rest: the bounds shrink back to the disc itself.
      if (b.disc) b.disc->SetSweep(btVector3(0, 0, 0), 0);
      b.preVelocity.setZero();
      b.approachVelocity = o->getGravity() * h;
      continue;
    }
    auto outside = [&](const AnchorPose& anchor, btScalar distance2, btScalar angle) {
      return (pose.getOrigin() - anchor.origin).length2() > distance2 ||
             pose.getRotation().angleShortestPath(anchor.rotation) > angle;
    };
    // This window must be handled before the narrower one, which clears wasAsleep.
    if (b.wasAsleep || outside(b.jitterAnchor, jitterDistance2, PhysicsUnits::jitterAngle)) {
      b.jitterAnchor = pose;
      b.jitterCalm = 0;
    } else {
      b.jitterCalm += dt;
    }
    // Leaving the window moves the anchor here. A body sliding 0.4 mm per 20 ms step is 1.2 mm
    // away at the third step, so calm reaches only 0.04 s before returning to 0, far from
    // sleepTime.
    if (b.wasAsleep || outside(b.anchor, sleepDistance2, PhysicsUnits::sleepAngle)) {
      b.anchor = pose;
      b.calm = 0;
      b.wasAsleep = false;
    } else {
      b.calm += dt;
    }
    // Rocking or jittering in place for jitterTime counts as calm.
    if (b.jitterCalm >= PhysicsUnits::jitterTime) b.calm = std::max(b.calm, PhysicsUnits::sleepTime);
  }
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Module

PhysicsWorld::PhysicsWorld() {
  for (auto& m : _layerMasks) m = 0xFFFFFFFFu;
  // Impl keeps the address of the mask array, so this object must stay in place while Impl lives.
  _impl = std::make_unique<Impl>(_layerMasks);
  _impl->world.setGravity(ToBullet(_gravity) * kScale);
}

// Defined here because destroying the unique_ptr needs the complete Impl.
PhysicsWorld::~PhysicsWorld() = default;

// May return null, notably when no engine exists.
PhysicsWorld* PhysicsWorld::Existing() {
  Engine* e = Engine::TryInstance();
  return e ? e->FindModule<PhysicsWorld>() : nullptr;
}

int PhysicsWorld::SubstepCount(float fixedDeltaTime) {
  // Written as a negation so that NaN also gives one substep.
  if (!(fixedDeltaTime > 0)) return 1;
  // The small tolerance keeps rounding from adding a substep: 0.02 / 0.004 may come out just above
  // 5 and must still give 5. A step of 0.021 s gives 5.25 and so 6 substeps of 3.5 ms.
  return std::max(1, static_cast<int>(std::ceil(fixedDeltaTime / PhysicsUnits::maxSubstep - 1e-4f)));
}

void PhysicsWorld::SetGravity(const Vector3& value) {
  _gravity = value;
  _impl->world.setGravity(ToBullet(value) * kScale);
}

static void CheckLayer(int layer) {
  if (layer < 0 || layer > 31) throw ArgumentOutOfRangeError("layer " + std::to_string(layer) + " is outside 0..31");
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  // Both layers are checked before anything is written, so a throw leaves the masks unchanged.
  CheckLayer(a);
  CheckLayer(b);
  // Keeps the table symmetric: for layers 3 and 5, bit 5 of row 3 and bit 3 of row 5 change
  // together.
  for (auto [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
    if (ignore)
      _layerMasks[x] &= ~(1u << y);
    else
      _layerMasks[x] |= 1u << y;
  }
  _impl->filterDirty = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  CheckLayer(a);
  CheckLayer(b);
  return ((_layerMasks[a] >> b) & 1u) == 0;
}

void PhysicsWorld::Sync() {
  Impl& m = *_impl;
  // Bodies are brought up to date before the filter refresh, so that it works on the current set.
  m.bodies.Sync(Time::fixedDeltaTime());
  if (m.filterDirty) {
    m.bodies.RefreshFilter();
    m.filterDirty = false;
  }
}

void PhysicsWorld::FixedStep() {
  Impl& m = *_impl;
  // Runs even when the step length is zero and nothing is simulated.
  Sync();
  const float dt = Time::fixedDeltaTime();
  if (!(dt > 0)) return;
  const int n = SubstepCount(dt);
  const btScalar h = dt / static_cast<btScalar>(n);
  m.world.BeginStep();
  for (int k = 1; k <= n; ++k) {
    m.world.StartSubstep();
    m.PreSubstep(k, n, h);
    m.world.Substep(h);
    // Tracked after each substep, so a touch that begins and ends within one fixed step is not
    // missed.
    m.contacts.Track(m.world.collisionDispatcher(), m.world.SubstepBodies(), m.world.SubstepManifolds());
  }
  m.PostStep(dt, h);
  m.aabbsStale = true;
}

void PhysicsWorld::AfterFixedStep() { _impl->contacts.Deliver(); }

void PhysicsWorld::OnComponentRemoved(Component& component) {
  if (auto* c = dynamic_cast<Collider*>(&component); c && c->_registered) _impl->bodies.Unregister(c);
  if (auto* r = dynamic_cast<Rigidbody*>(&component); r && r->_registered) _impl->bodies.Unregister(r);
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  Impl& m = *_impl;
  Sync();
  if (m.aabbsStale) {
    m.world.UpdateStepAabbs();
    m.aabbsStale = false;
  }
  float distance = maxDistance;
  // The negated test also catches NaN, which is cut to the maximum just as infinity is.
  if (!(distance <= PhysicsUnits::maxRayDistance)) distance = PhysicsUnits::maxRayDistance;
  if (!(distance > 0)) return false;
  const btVector3 from = ToBullet(ray.origin) * kScale;
  const btVector3 to = ToBullet(ray.origin + ray.direction * distance) * kScale;
  NearestRay result(layerMask);
  RayWalk walk(from, to, result);
  m.world.getBroadphase()->rayTest(from, to, walk);
  if (!result.collider) return false;
  btVector3 normal = result.normal.length2() > 0 ? result.normal.normalized() : btVector3(0, 1, 0);
  // Turns the normal against the ray, which matters for meshes, whose triangles can be hit from
  // behind.
  if (normal.dot(to - from) > 0) normal = -normal;
  const float fraction = result.m_closestHitFraction;
  // Distances are in metres only for a direction of unit length: a fraction of 0.25 over 10 m
  // gives 2.5 m. On a miss hit is left untouched.
  hit = RaycastHit(ray.origin + ray.direction * (distance * fraction), FromBullet(normal), distance * fraction,
                   result.collider, result.collider->attachedRigidbody());
  return true;
}

int PhysicsWorld::BodyCount() const {
  int n = 0;
  // Counts dynamic and kinematic bodies that currently have a Bullet object, asleep or not.
  for (const auto& [key, b] : _impl->bodies.bodies) n += b->object && b->IsMoving();
  return n;
}

int PhysicsWorld::AwakeBodyCount() const {
  int n = 0;
  const btAlignedObjectArray<btRigidBody*>& moving = _impl->world.getNonStaticRigidBodies();
  for (int i = 0; i < moving.size(); ++i)
    n += moving[i]->isActive() && BodyOf(moving[i])->kind == PhysicsBody::Kind::Dynamic;
  return n;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Registration

BodyBridge& PhysicsWorld::bodies() { return _impl->bodies; }

}  // namespace engine
