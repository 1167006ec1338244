/*
 * Keeps a body's settings, velocities and pending motion in fields of the component, and carries
 * them to the Bullet body once there is one. Setters store the value first, so a call made before
 * the body is built isn't lost; velocities and settings then go straight to a built dynamic body.
 * Forces and move targets only gather here, and the bridge is told that the body has work waiting
 * for the next step. Lengths are multiplied by kScale on the way into Bullet and divided by it on
 * the way out.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BodyBridge.h"

namespace engine {

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  // Existing() is null once the engine or its world is gone, so a component that outlives them is
  // destroyed without touching the bridge.
  if (_registered)
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->bodies().Unregister(this);
}

void Rigidbody::OnEnable() { Engine::Instance().GetModule<PhysicsWorld>().bodies().Register(this); }

void Rigidbody::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->bodies().Unregister(this);
}

// -------------------------------------------------------------------------------------------------
// [SECTION] Motion

Vector3 Rigidbody::velocity() const {
  // Bullet changes the velocity of a dynamic body as it steps, so the field may be out of date and
  // is used only for other bodies.
  if (_body && _body->object && _body->kind == PhysicsBody::Kind::Dynamic)
    return FromBullet(_body->object->getLinearVelocity()) / kScale;
  return _velocity;
}

void Rigidbody::SetVelocity(const Vector3& value) {
  _velocity = value;
  if (!_body || !_body->object || _body->kind != PhysicsBody::Kind::Dynamic) return;
  _body->object->setLinearVelocity(ToBullet(value) * kScale);
  // Setting zero doesn't wake the body: code that keeps zeroing a sleeping body leaves it asleep.
  if (value != Vector3::Zero()) WakeUp();
}

Vector3 Rigidbody::angularVelocity() const {
  if (_body && _body->object && _body->kind == PhysicsBody::Kind::Dynamic)
    return FromBullet(_body->object->getAngularVelocity());
  return _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
  _angularVelocity = value;
  if (!_body || !_body->object || _body->kind != PhysicsBody::Kind::Dynamic) return;
  // Radians have no length in them, so kScale isn't applied.
  _body->object->setAngularVelocity(ToBullet(value));
  if (value != Vector3::Zero()) WakeUp();
}

Vector3 Rigidbody::position() const {
  const Vector3 p = transform()->position();
  // A Transform that differs from the last synced position was moved by code and wins until the
  // next sync.
  if (!_body || !_body->object || p != _body->syncedPosition) return p;
  return FromBullet(_body->object->getWorldTransform().getOrigin()) / kScale;
}

Quaternion Rigidbody::rotation() const {
  const Quaternion q = transform()->rotation();
  if (!_body || !_body->object) return q;
  const Quaternion& s = _body->syncedRotation;
  // Compared component by component, so even the negated quaternion, which is the same
  // orientation, counts as a move.
  if (q.x != s.x || q.y != s.y || q.z != s.z || q.w != s.w) return q;
  return FromBulletRotation(_body->object->getWorldTransform().getRotation());
}

void Rigidbody::SetPosition(const Vector3& value) {
  transform()->SetPosition(value);
  // The flag tells this jump from a plain Transform move, which a kinematic body would travel
  // through, pushing others.
  _teleport = true;
}

void Rigidbody::SetRotation(const Quaternion& value) {
  transform()->SetRotation(value);
  _teleport = true;
}

void Rigidbody::MovePosition(const Vector3& value) {
  // A second call before the step replaces the target; targets don't add up.
  _movePosition = value;
  _hasMovePosition = true;
  if (_body)
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->bodies().Moved(_body);
}

void Rigidbody::MoveRotation(const Quaternion& value) {
  _moveRotation = value;
  _hasMoveRotation = true;
  if (_body)
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->bodies().Moved(_body);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  // Forces on a kinematic body are dropped, not kept for when it turns dynamic.
  if (_isKinematic) return;
  switch (mode) {
    case ForceMode::Force:
      _force += force;
      break;
    case ForceMode::Acceleration:
      // Converted with the mass at the time of the call: 3 m/s² on 2 kg adds 6 N, and a later
      // SetMass doesn't change that.
      _force += force * _mass;
      break;
    case ForceMode::Impulse:
      _impulse += force;
      break;
    case ForceMode::VelocityChange:
      _impulse += force * _mass;
      break;
  }
  Pushed();
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (_isKinematic) return;
  switch (mode) {
    case ForceMode::Force:
      _torque += torque;
      break;
    case ForceMode::Acceleration:
      // Kept in a sum of its own because turning it into torque takes the inertia, which differs
      // by axis, not one factor like the mass.
      _angularAcceleration += torque;
      break;
    case ForceMode::Impulse:
      _torqueImpulse += torque;
      break;
    case ForceMode::VelocityChange:
      _angularVelocityChange += torque;
      break;
  }
  Pushed();
}

void Rigidbody::Pushed() {
  if (_body)
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->bodies().Pushed(_body);
}

void Rigidbody::Sleep() {
  if (!_body || !_body->object) {
    // With no body to put to sleep the wish is remembered; IsSleeping reports it and WakeUp
    // cancels it.
    _sleepRequested = true;
    return;
  }
  if (_body->kind != PhysicsBody::Kind::Dynamic) return;
  btRigidBody* o = _body->object.get();
  o->setLinearVelocity(btVector3(0, 0, 0));
  o->setAngularVelocity(btVector3(0, 0, 0));
  o->setActivationState(ISLAND_SLEEPING);
  _body->calm = 0;
  _body->wasAsleep = true;
}

void Rigidbody::WakeUp() {
  _sleepRequested = false;
  if (!_body || !_body->object || _body->kind != PhysicsBody::Kind::Dynamic) return;
  // A body already awake keeps its calm count, so repeated calls don't restart it.
  if (!_body->object->isActive()) {
    _body->object->activate(true);
    _body->calm = 0;
    _body->struck = false;
  }
}

bool Rigidbody::IsSleeping() const {
  if (!_body || !_body->object) return _sleepRequested;
  return !_body->object->isActive();
}

// -------------------------------------------------------------------------------------------------
// [SECTION] Settings

void Rigidbody::SetMass(float value) {
  // Bullet treats mass 0 as static, so the clamp keeps the body movable.
  _mass = std::max(value, 1e-7f);
  ApplySettings();
}

void Rigidbody::SetDrag(float value) {
  _drag = std::max(value, 0.0f);
  ApplySettings();
}

void Rigidbody::SetAngularDrag(float value) {
  _angularDrag = std::max(value, 0.0f);
  ApplySettings();
}

void Rigidbody::SetUseGravity(bool value) {
  _useGravity = value;
  ApplySettings();
}

void Rigidbody::SetIsKinematic(bool value) {
  if (_isKinematic == value) return;
  _isKinematic = value;
  // Tests _registered, not _body: the bridge must also hear of a change made before the body is
  // built. ApplySettings wouldn't do, as it skips bodies that aren't dynamic.
  if (_registered)
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->bodies().RigidbodyChanged(this);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode value) {
  _collisionDetectionMode = value;
  ApplySettings();
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
  _constraints = value;
  ApplySettings();
}

void Rigidbody::ApplySettings() {
  if (!_body || !_body->object || _body->kind != PhysicsBody::Kind::Dynamic) return;
  btRigidBody* o = _body->object.get();
  btVector3 inertia(0, 0, 0);
  // Without colliders the inertia stays zero, which Bullet takes as infinite: torques don't turn
  // the body.
  if (!_body->colliders.empty()) _body->shape->calculateLocalInertia(_mass, inertia);
  o->setMassProps(_mass, inertia);
  // Must follow setMassProps, which sets only the local inertia; this derives the world space one
  // from it.
  o->updateInertiaTensor();
  const float dt = Time::fixedDeltaTime();
  o->setDamping(DampingFor(_drag, dt), DampingFor(_angularDrag, dt));
  if (_useGravity) {
    o->setFlags(o->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    if (PhysicsWorld* w = PhysicsWorld::Existing()) o->setGravity(ToBullet(w->gravity()) * kScale);
  } else {
    // Without the flag, Bullet's world would put its own gravity back on the body when its gravity
    // is set.
    o->setFlags(o->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    o->setGravity(btVector3(0, 0, 0));
  }
  // A factor of 0 blocks an axis and 1 leaves it free: FreezePositionX with FreezeRotationZ gives
  // linear (0, 1, 1) and angular (1, 1, 0).
  auto free = [this](RigidbodyConstraints flag) { return HasFlag(_constraints, flag) ? btScalar(0) : btScalar(1); };
  o->setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                               free(RigidbodyConstraints::FreezePositionZ)));
  o->setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                                free(RigidbodyConstraints::FreezeRotationZ)));
  // A lone coin shape needs no sweep: its speculative contacts already stop it at boxes, planes
  // and other coins (see DiscCollisionAlgorithm), at no cost while it flies.
  if (_collisionDetectionMode == CollisionDetectionMode::Discrete || _body->colliders.empty() || _body->disc) {
    // A zero threshold turns Bullet's sweep off; it is written each time because an earlier mode
    // may have turned it on.
    o->setCcdMotionThreshold(0);
    o->setCcdSweptSphereRadius(0);
  } else {
    // A sphere that fits inside the shape, swept whenever a substep moves more than its radius.
    btVector3 mn, mx;
    // Measured unrotated, so the result doesn't depend on how the body is turned at the moment.
    btTransform identity;
    identity.setIdentity();
    _body->shape->getAabb(identity, mn, mx);
    const btVector3 half = (mx - mn) * btScalar(0.5);
    const btScalar smallest = std::min({half.x(), half.y(), half.z()});
    o->setCcdMotionThreshold(smallest);
    // Half extents of 0.5, 0.1 and 0.5 in Bullet units give a threshold of 0.1 and a radius of
    // 0.08, a little less than the thinnest half.
    o->setCcdSweptSphereRadius(smallest * btScalar(0.8));
  }
}

}  // namespace engine
