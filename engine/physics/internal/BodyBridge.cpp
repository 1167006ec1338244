/*
 * Turns registered colliders and rigid bodies into Bullet bodies and keeps the two sides in step.
 * Registering and change notices only queue ids in two pending sets, and nothing is built until
 * Sync. Sync settles which body a queued collider belongs to, builds the queued bodies, then
 * compares Transforms, scales and layers with the values recorded at the last pass. A collider's
 * _ownerKey names the body it joined, with 0 for none. A rebuild replaces the Bullet object and
 * shape but keeps the PhysicsBody entry, so pointers to the entry stay valid until DestroyBody.
 */
#include "engine/physics/internal/BodyBridge.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/DiscShape.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletWorld.h"
#include "engine/physics/internal/ContactTracker.h"

namespace engine {

namespace {

// Huge sleeping thresholds: Bullet's own velocity test never resets a body's calm time; the world
// decides it from displacement (PhysicsWorld's PostStep) and hands it to Bullet before every substep.
constexpr btScalar kNoVelocityTest = btScalar(1e15);

// Rotations are compared component by component, so q and -q count as different although they turn
// alike; the cost is one needless move.
bool SamePose(const Vector3& p, const Quaternion& q, const Vector3& p2, const Quaternion& q2) {
  return p == p2 && q.x == q2.x && q.y == q2.y && q.z == q2.z && q.w == q2.w;
}

// Shapes are built from sizes, so a mirrored scale of (-2, 1, 1) gives the same shape as (2, 1,
// 1), and flipping only a sign does not count as a scale change.
Vector3 Abs(const Vector3& v) { return Vector3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); }

}  // namespace

// Starts at the collider's own object and climbs. A Rigidbody that is not registered is passed
// over, so the collider can then belong to one further up.
Rigidbody* BodyBridge::OwnerOf(const Collider* c) {
  for (const Transform* t = c->transform(); t; t = t->parent())
    for (Rigidbody* r : t->gameObject()->GetComponents<Rigidbody>())
      if (r->_registered) return r;
  return nullptr;
}

BodyBridge::BodyBridge(BulletWorld& w, ContactTracker& c) : world(w), contacts(c) {}

BodyBridge::~BodyBridge() {
  // The components are let go first: with _registered false, a later Unregister call returns at
  // once and does not reach this bridge's maps.
  for (auto& [id, c] : colliders) {
    c->_body = nullptr;
    c->_registered = false;
  }
  for (auto& [id, r] : rigidbodies) {
    r->_body = nullptr;
    r->_registered = false;
  }
  // Set before the removals, because RemoveObject calls WakeResting, which would otherwise
  // activate neighbours that are about to be removed themselves.
  _closing = true;
  for (auto& [key, b] : bodies) RemoveObject(*b);
  bodies.clear();
}

void BodyBridge::Sync(float dt) {
  // Must come first, since resolving owners adds keys to _pendingBodies.
  ResolvePending();
  if (!_pendingBodies.empty()) {
    // The set is moved out because Build can end in DestroyBody, which erases the key from
    // _pendingBodies and would invalidate the iterator of a loop over the member.
    const std::set<int> keys = std::move(_pendingBodies);
    _pendingBodies.clear();
    for (int key : keys) Build(key);
  }
  SyncPoses(dt);
}

void BodyBridge::RefreshFilter() {
  for (auto& [key, b] : bodies)
    if (b->object) world.refreshBroadphaseProxy(b->object.get());
  contacts.TrackAll();
}

void BodyBridge::WakeResting(const btCollisionObject* o) {
  // Static bodies keep no manifold list (see Linked in BodyLinks.cpp), so there is nothing to walk
  // for them.
  if (_closing || o->isStaticObject()) return;
  const btVector3 up = -world.getGravity().normalized();
  for (const btPersistentManifold* m : BodyOf(o)->manifolds) {
    if (m->getNumContacts() == 0) continue;
    const bool oIs0 = m->getBody0() == o;
    const btCollisionObject* other = oIs0 ? m->getBody1() : m->getBody0();
    if (other->isStaticOrKinematicObject() || other->isActive()) continue;
    // The normal points from body1 to body0; the other body rests on o when it points up from o.
    const btVector3& n = m->getContactPoint(0).m_normalWorldOnB;
    // With o as body0 and the other body on top of it, n points down, (0, -1, 0); -n dotted with
    // up is 1, so the other wakes. A purely sideways contact gives 0 and is skipped.
    if ((oIs0 ? -n : n).dot(up) <= 0) continue;
    other->activate(true);
    // Like a body woken by a contact it may sleep again on its own, once calm for struckSleepTime.
    if (PhysicsBody* ob = BodyOf(other)) {
      ob->calm = 0;
      ob->struck = true;
    }
  }
}

// A moving body of one collider whose scale changed takes a new shape of the same kind in place:
// no removal from the world (its broadphase entry and pairs stay), its manifolds start afresh.
// False when it must be rebuilt (several colliders, another kind of shape).
bool BodyBridge::Reshape(PhysicsBody& b) {
  btRigidBody* o = b.object.get();
  // A single collider that is off centre or on a child object sits in a compound, so its children
  // list is not empty and it is rebuilt instead.
  if (!o || !b.IsMoving() || !b.children.empty() || b.colliders.size() != 1 || !b.colliders[0] || b.builtScales.size() != 1)
    return false;
  const Vector3 scale = Abs(b.colliders[0]->transform()->lossyScale());
  std::unique_ptr<btCollisionShape> shape = b.colliders[0]->CreateShape(scale);
  if (shape->getShapeType() != b.shape->getShapeType() || DiscShape::Is(shape.get()) != DiscShape::Is(b.shape.get()))
    return false;
  // Reads the contact points, so it has to run before the manifolds are cleared; afterwards they
  // would all report zero contacts.
  WakeResting(o);
  for (btPersistentManifold* m : b.manifolds) world.collisionDispatcher().clearManifold(m);
  // The object is pointed at the new shape before the assignment below frees the old one.
  o->setCollisionShape(shape.get());
  b.shape = std::move(shape);
  b.disc = DiscShape::Is(b.shape.get()) ? static_cast<DiscShape*>(b.shape.get()) : nullptr;
  b.builtScales[0] = scale;
  btVector3 centre;
  // The radius is made to enclose the shape from the body's origin: a bounding sphere of radius 2
  // centred at (0, 3, 4) gives 2 + 5 = 7.
  b.shape->getBoundingSphere(centre, b.boundRadius);
  b.boundRadius += centre.length();
  if (b.kind == PhysicsBody::Kind::Dynamic) {
    b.rigidbody->ApplySettings();
    o->activate(true);
  }
  world.updateSingleAabb(o);
  return true;
}

// Drops the Bullet object and shapes but leaves the entry, its members and its rigidbody link,
// ready for a rebuild. Does nothing when no object was built. The object leaves the world before
// it is freed, and goes before the shape it points to.
void BodyBridge::RemoveObject(PhysicsBody& b) {
  if (!b.object) return;
  // What rested on it falls.
  WakeResting(b.object.get());
  world.removeRigidBody(b.object.get());
  b.object.reset();
  b.shape.reset();
  b.children.clear();
  b.disc = nullptr;
}

void BodyBridge::DestroyBody(int key) {
  auto it = bodies.find(key);
  if (it == bodies.end()) return;
  PhysicsBody& b = *it->second;
  // Runs while the body is still whole, before its object is removed.
  if (!_closing) contacts.DropPairsOf(b);
  RemoveObject(b);
  // Slots can be null after Detach, and a component's pointer is cleared only if it still refers
  // to this entry.
  for (Collider* c : b.colliders)
    if (c && c->_body == &b) c->_body = nullptr;
  if (b.rigidbody && b.rigidbody->_body == &b) b.rigidbody->_body = nullptr;
  // _pushed holds raw pointers, so the entry must leave it before being freed.
  if (b.pushed) std::erase(_pushed, &b);
  // Removal without shifting: destroying B in [A, B, C, D] moves D to index 1 and leaves [A, D,
  // C]. If b is itself the last entry, it is written onto itself and popped.
  PhysicsBody* last = _entries.back();
  last->entryIndex = b.entryIndex;
  _entries[static_cast<size_t>(b.entryIndex)] = last;
  _entries.pop_back();
  bodies.erase(it);
  _pendingBodies.erase(key);
}

// Takes the collider out of the body it belongs to (or was going to join).
void BodyBridge::Detach(Collider* c) {
  // Three cases: owner 0 has no body to leave, an owner equal to the collider's own id means a
  // lone body that is destroyed, and another owner loses a member and is queued for rebuilding.
  const int id = c->GetInstanceID();
  const int owner = c->_ownerKey;
  c->_ownerKey = 0;
  c->_body = nullptr;
  if (owner == 0) return;
  if (owner == id) {
    DestroyBody(id);
    return;
  }
  auto it = bodies.find(owner);
  if (it == bodies.end()) return;
  PhysicsBody& b = *it->second;
  b.members.erase(std::remove(b.members.begin(), b.members.end(), id), b.members.end());
  // The slot is nulled, not erased, so that colliders[i] still matches builtScales[i] until the
  // rebuild makes both lists anew.
  std::replace(b.colliders.begin(), b.colliders.end(), c, static_cast<Collider*>(nullptr));
  _pendingBodies.insert(owner);
}

void BodyBridge::ResolvePending() {
  if (_pendingColliders.empty()) return;
  const std::set<int> ids = std::move(_pendingColliders);
  _pendingColliders.clear();
  for (int id : ids) {
    auto it = colliders.find(id);
    if (it == colliders.end()) continue;
    Collider* c = it->second;
    Rigidbody* rb = OwnerOf(c);
    // A collider joins the rigid body only if it is no trigger and can move; otherwise it stands
    // alone under its own id. With Rigidbody 7 and collider 12 the key is 7, but 12 if the
    // collider is a trigger.
    const int key = (rb && !c->isTrigger() && c->CanMove()) ? rb->GetInstanceID() : id;
    if (c->_ownerKey != key) {
      Detach(c);
      c->_ownerKey = key;
      if (key != id) {
        // The entry exists even if the body was never built, because Register(Rigidbody*) creates
        // it; at() would throw otherwise.
        std::vector<int>& members = bodies.at(key)->members;
        // Ids stay ascending, so 5 joining {3, 9} gives {3, 5, 9}. The order of compound children,
        // and the first collider, whose material the body uses, thus do not depend on the order of
        // registration.
        members.insert(std::lower_bound(members.begin(), members.end(), id), id);
      }
    }
    // Queued even when the owner is unchanged, since the collider's own settings may have changed.
    _pendingBodies.insert(key);
  }
}

// Finds or creates the entry. entryIndex records its place in _entries, which DestroyBody needs
// for its swap.
PhysicsBody& BodyBridge::Entry(int key) {
  std::unique_ptr<PhysicsBody>& slot = bodies[key];
  if (!slot) {
    slot = std::make_unique<PhysicsBody>();
    slot->key = key;
    slot->entryIndex = static_cast<int>(_entries.size());
    _entries.push_back(slot.get());
  }
  return *slot;
}

void BodyBridge::Build(int key) {
  if (auto r = rigidbodies.find(key); r != rigidbodies.end()) {
    BuildRigidbody(Entry(key));
    return;
  }
  if (auto c = colliders.find(key); c != colliders.end()) {
    BuildLone(Entry(key), c->second);
    return;
  }
  // Neither a registered rigid body nor a registered collider has this key any more, so a leftover
  // entry goes.
  DestroyBody(key);
}

void BodyBridge::BuildRigidbody(PhysicsBody& b) {
  Rigidbody* rb = rigidbodies.at(b.key);
  // A dynamic body rebuilt keeps its motion; otherwise the velocities kept on the component
  // apply (a kinematic body's implied velocity is not carried over).
  btVector3 linear = ToBullet(rb->_velocity) * kScale;
  // Angular velocity has no length in it, so unlike the linear one it is not multiplied by kScale.
  btVector3 angular = ToBullet(rb->_angularVelocity);
  if (b.object && b.kind == PhysicsBody::Kind::Dynamic) {
    linear = b.object->getLinearVelocity();
    angular = b.object->getAngularVelocity();
  }
  // The velocities had to be read above, as this frees the object holding them.
  RemoveObject(b);
  b.kind = rb->_isKinematic ? PhysicsBody::Kind::Kinematic : PhysicsBody::Kind::Dynamic;
  b.rigidbody = rb;
  b.lone = nullptr;
  b.colliders.clear();
  // Refilled from the member ids, which drops the null slots left by Detach.
  for (int id : b.members) b.colliders.push_back(colliders.at(id));

  Transform* t = rb->transform();
  const Vector3 position = t->position();
  const Quaternion rotation = t->rotation();
  b.builtScales.clear();
  if (b.colliders.empty()) {
    // A rigid body without colliders still gets a Bullet body so that it can move. Its inertia
    // stays zero below, because btEmptyShape does not support calculating one.
    b.shape = std::make_unique<btEmptyShape>();
  } else if (b.colliders.size() == 1 && b.colliders[0]->gameObject() == rb->gameObject() &&
             b.colliders[0]->center() == Vector3::Zero()) {
    const Vector3 scale = Abs(t->lossyScale());
    b.shape = b.colliders[0]->CreateShape(scale);
    b.builtScales.push_back(scale);
  } else {
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.colliders.size()));
    const Quaternion inverse = Quaternion::Inverse(rotation);
    for (Collider* c : b.colliders) {
      Transform* ct = c->transform();
      const Vector3 scale = Abs(ct->lossyScale());
      auto child = c->CreateShape(scale);
      // The collider's centre in the body's unscaled frame: for an unrotated body at (1, 0, 0) and
      // a centre at world (1, 2, 0) this is (0, 2, 0).
      const Vector3 local = inverse * (ct->TransformPoint(c->center()) - position);
      compound->addChildShape(ToBulletPose(local, inverse * ct->rotation()), child.get());
      // The compound keeps only a raw pointer to the child; b.children owns it.
      b.children.push_back(std::move(child));
      b.builtScales.push_back(scale);
    }
    b.shape = std::move(compound);
  }
  b.disc = DiscShape::Is(b.shape.get()) ? static_cast<DiscShape*>(b.shape.get()) : nullptr;

  const bool dynamic = b.kind == PhysicsBody::Kind::Dynamic;
  const btScalar mass = dynamic ? rb->_mass : 0;
  btVector3 inertia(0, 0, 0);
  if (dynamic && !b.colliders.empty()) b.shape->calculateLocalInertia(mass, inertia);
  b.layer = rb->gameObject()->layer();
  Finish(b, mass, inertia, ToBulletPose(position, rotation),
         b.colliders.empty() ? PhysicsMaterial{} : b.colliders[0]->material());
  b.syncedPosition = position;
  b.syncedRotation = rotation;
  b.syncedVersion = t->version();
  // Keeps Unchanged from skipping the body at the next SyncPoses.
  b.moved = true;
  btRigidBody* o = b.object.get();
  if (dynamic) {
    o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_HAS_FRICTION_ANCHOR);
    o->setLinearVelocity(linear);
    o->setAngularVelocity(angular);
  } else {
    // Bullet flags a body of zero mass as static on construction, so the flag is swapped for the
    // kinematic one before the body enters the world.
    o->setCollisionFlags((o->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                         btCollisionObject::CF_KINEMATIC_OBJECT);
    o->setActivationState(DISABLE_DEACTIVATION);
  }
  rb->_body = &b;
  for (Collider* c : b.colliders) c->_body = &b;
  rb->ApplySettings();
  // -1 sets all bits of group and mask, so these two never rule out a pair.
  world.addRigidBody(o, -1, -1);
  if (rb->_sleepRequested) {
    rb->_sleepRequested = false;
    rb->Sleep();
  }
  // Forces and impulses added before it was built act in the next step.
  for (const Vector3* v : {&rb->_force, &rb->_impulse, &rb->_torque, &rb->_torqueImpulse, &rb->_angularAcceleration,
                           &rb->_angularVelocityChange})
    if (*v != Vector3::Zero()) Pushed(&b);
}

void BodyBridge::BuildLone(PhysicsBody& b, Collider* c) {
  RemoveObject(b);
  b.kind = c->isTrigger() ? PhysicsBody::Kind::Trigger : PhysicsBody::Kind::Static;
  b.lone = c;
  // For a trigger this is the body it follows, not one it is part of; Unregister(Rigidbody*)
  // clears the link when that body goes.
  b.rigidbody = c->isTrigger() ? OwnerOf(c) : nullptr;
  b.members.clear();
  b.colliders = {c};
  Transform* t = c->transform();
  const Vector3 scale = Abs(t->lossyScale());
  b.shape = c->CreateShape(scale);
  b.builtScales = {scale};
  b.disc = nullptr;
  b.layer = c->gameObject()->layer();
  b.syncedPosition = t->position();
  b.syncedRotation = t->rotation();
  b.syncedVersion = t->version();
  b.moved = true;
  // The Bullet body's origin is put at the collider's centre, so an offset needs no compound here.
  Finish(b, 0, btVector3(0, 0, 0), ToBulletPose(t->TransformPoint(c->center()), b.syncedRotation), c->material());
  btRigidBody* o = b.object.get();
  int flags = o->getCollisionFlags();
  if (b.kind == PhysicsBody::Kind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (b.kind == PhysicsBody::Kind::Trigger && b.rigidbody) {
    // Follows the body it is attached to; kept awake so that sleeping pairs do not hide it.
    flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    o->setActivationState(DISABLE_DEACTIVATION);
  }
  o->setCollisionFlags(flags);
  c->_body = &b;
  world.addRigidBody(o, -1, -1);
}

// Creates the Bullet object and resets the per-body simulation state. Callers run RemoveObject
// first, because assigning b.object frees any earlier object, which must no longer be in the
// world.
void BodyBridge::Finish(PhysicsBody& b, btScalar mass, const btVector3& inertia, const btTransform& pose,
                                const PhysicsMaterial& material) {
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.shape.get(), inertia);
  info.m_startWorldTransform = pose;
  info.m_friction = material.friction;
  info.m_restitution = material.bounciness;
  info.m_linearSleepingThreshold = kNoVelocityTest;
  info.m_angularSleepingThreshold = kNoVelocityTest;
  b.object = std::make_unique<btRigidBody>(info);
  b.object->setUserPointer(&b);
  btVector3 centre;
  b.shape->getBoundingSphere(centre, b.boundRadius);
  b.boundRadius += centre.length();
  // Only kinematic bodies carry a Motion, and SyncPoses dereferences it without a check. Equal
  // start and end poses mean no travel yet.
  if (b.kind == PhysicsBody::Kind::Kinematic)
    b.motion = std::make_unique<PhysicsBody::Motion>(PhysicsBody::Motion{pose, pose});
  else
    b.motion.reset();
  b.anchor = b.jitterAnchor = pose;
  b.jitterCalm = 0;
  b.kinematicVelocity.setZero();
  b.preVelocity = b.approachVelocity = b.object->getLinearVelocity();
  b.calm = 0;
  b.struck = false;
  b.wasAsleep = false;
  b.writeBack = false;
}

void BodyBridge::Pushed(PhysicsBody* b) {
  // The flag stands in for a search of the list, so a body pushed many times in one step is stored
  // once.
  if (!b || b->pushed) return;
  b->pushed = true;
  _pushed.push_back(b);
}

void BodyBridge::ClearPushed() {
  // Flags must be reset along with the list, or these bodies could not be queued again.
  for (PhysicsBody* b : _pushed) b->pushed = false;
  _pushed.clear();
}

void BodyBridge::Teleport(PhysicsBody& b, const btTransform& pose) {
  btRigidBody* o = b.object.get();
  // Comes before the jump, while the contacts still describe what rests on the body. The
  // velocities are left as they are.
  WakeResting(o);
  o->setCenterOfMassTransform(pose);
  o->setInterpolationWorldTransform(pose);
  world.updateSingleAabb(o);
  b.anchor = b.jitterAnchor = pose;
  b.calm = b.jitterCalm = 0;
  b.struck = false;
  if (b.kind == PhysicsBody::Kind::Dynamic) o->activate(true);
}

// Whether nothing of the body can have changed since it was last synchronised: a body of one
// object without a parent (a coin), not kinematic, not moved through its Rigidbody, its Transform
// at the version it had. Every change of a root Transform's pose or scale counts a version, so
// the usual table of resting coins is passed over at the cost of a comparison each.
bool BodyBridge::Unchanged(const PhysicsBody& b) {
  // Kinematic bodies are never skipped: one that has stopped still needs its motion and velocity
  // brought to rest.
  if (b.kind == PhysicsBody::Kind::Kinematic || b.moved || b.colliders.size() != 1 || !b.colliders[0]) return false;
  const Transform* t = b.colliders[0]->transform();
  const Transform* owner = b.lone ? b.lone->transform() : b.rigidbody->transform();
  // Only one Transform's version is compared, so a collider on a child object or an object under a
  // parent always takes the full check.
  return t == owner && !t->parent() && t->version() == b.syncedVersion;
}

void BodyBridge::Moved(PhysicsBody* b) {
  // MovePosition and MoveRotation store their target on the Rigidbody, so the Transform's version
  // alone would not show them.
  if (b) b->moved = true;
}

void BodyBridge::SyncPoses(float dt) {
  std::vector<int> rebuild;
  for (size_t e = 0; e < _entries.size(); ++e) {
    PhysicsBody& b = *_entries[e];
    const int key = b.key;
    if (!b.object) continue;
    const GameObject* layerSource = b.lone ? b.lone->gameObject() : b.rigidbody->gameObject();
    if (Unchanged(b) && layerSource->layer() == b.layer) continue;
    b.moved = false;
    // Shape scale and layer.
    for (size_t i = 0; i < b.colliders.size() && i < b.builtScales.size(); ++i)
      if (b.colliders[i] && Abs(b.colliders[i]->transform()->lossyScale()) != b.builtScales[i]) {
        // One changed scale settles it for the whole body, and leaving the loop keeps its key from
        // being queued twice.
        if (!Reshape(b)) rebuild.push_back(key);
        break;
      }
    if (layerSource->layer() != b.layer) {
      b.layer = layerSource->layer();
      world.refreshBroadphaseProxy(b.object.get());
      contacts.TrackAll();
    }

    switch (b.kind) {
      case PhysicsBody::Kind::Dynamic: {
        Rigidbody* rb = b.rigidbody;
        Transform* t = rb->transform();
        Vector3 p = t->position();
        Quaternion q = t->rotation();
        bool moved = !SamePose(p, q, b.syncedPosition, b.syncedRotation) || rb->_teleport;
        // Records the Transform's own pose, not the requested target, as this is what the next
        // pass compares with.
        b.syncedPosition = p;
        b.syncedRotation = q;
        b.writeBack = false;
        // Position and rotation are overridden separately: with only a position requested, the
        // rotation still comes from the Transform.
        if (rb->_hasMovePosition) {
          p = rb->_movePosition;
          moved = true;
        }
        if (rb->_hasMoveRotation) {
          q = rb->_moveRotation;
          moved = true;
        }
        if (moved) {
          Teleport(b, ToBulletPose(p, q));
          b.writeBack = true;
        }
        rb->_hasMovePosition = rb->_hasMoveRotation = rb->_teleport = false;
        b.syncedVersion = t->version();
        break;
      }
      case PhysicsBody::Kind::Kinematic: {
        Rigidbody* rb = b.rigidbody;
        Transform* t = rb->transform();
        const Vector3 tp = t->position();
        const Quaternion tq = t->rotation();
        b.syncedPosition = tp;
        b.syncedRotation = tq;
        const btTransform target = ToBulletPose(rb->_hasMovePosition ? rb->_movePosition : tp,
                                                rb->_hasMoveRotation ? rb->_moveRotation : tq);
        b.writeBack = rb->_hasMovePosition || rb->_hasMoveRotation;
        PhysicsBody::Motion& motion = *b.motion;
        // The body is not moved here, only given the start and end of its travel.
        motion.from = b.object->getWorldTransform();
        motion.to = target;
        if (rb->_teleport) {
          // Start and end coincide, so a teleport gives zero velocity instead of a huge one across
          // the jump.
          motion.from = target;
          b.object->setWorldTransform(target);
          b.object->setInterpolationWorldTransform(target);
          world.updateSingleAabb(b.object.get());
        }
        // A move of 0.1 in a dt of 0.02 gives 5 per second; a dt of 0 gives no velocity instead of
        // a division by zero.
        b.kinematicVelocity = dt > 0 ? (motion.to.getOrigin() - motion.from.getOrigin()) / dt : btVector3(0, 0, 0);
        rb->_hasMovePosition = rb->_hasMoveRotation = rb->_teleport = false;
        break;
      }
      case PhysicsBody::Kind::Static:
      case PhysicsBody::Kind::Trigger: {
        Transform* t = b.lone->transform();
        const Vector3 p = t->position();
        const Quaternion q = t->rotation();
        if (SamePose(p, q, b.syncedPosition, b.syncedRotation)) {
          // The version can rise without the pose changing; storing it lets Unchanged skip the
          // body next time.
          b.syncedVersion = t->version();
          break;
        }
        b.syncedPosition = p;
        b.syncedRotation = q;
        const btTransform pose = ToBulletPose(t->TransformPoint(b.lone->center()), q);
        b.object->setWorldTransform(pose);
        b.object->setInterpolationWorldTransform(pose);
        world.updateSingleAabb(b.object.get());
        contacts.TrackAll();
        b.syncedVersion = t->version();
        break;
      }
    }
  }
  // Swap removals leave _entries unordered, so the keys are sorted to keep building in key order.
  std::sort(rebuild.begin(), rebuild.end());
  for (int key : rebuild) Build(key);
}



void BodyBridge::Register(Collider* collider) {
  if (collider->_registered) return;
  collider->_registered = true;
  colliders[collider->GetInstanceID()] = collider;
  _pendingColliders.insert(collider->GetInstanceID());
}

void BodyBridge::Unregister(Collider* collider) {
  if (!collider->_registered) return;
  const int id = collider->GetInstanceID();
  // A lone collider's body goes with it (and its pairs with that); a member's stays.
  PhysicsBody* owner = collider->_ownerKey == id ? nullptr : collider->_body;
  // Both this and owner are read before Detach, which clears _ownerKey and _body.
  const bool lone = collider->_ownerKey == id;
  Detach(collider);
  collider->_registered = false;
  colliders.erase(id);
  _pendingColliders.erase(id);
  // For a lone collider, DestroyBody has already dropped the pairs.
  if (!lone) contacts.DropPairsOf(id, owner);
}

void BodyBridge::Register(Rigidbody* body) {
  if (body->_registered) return;
  body->_registered = true;
  const int id = body->GetInstanceID();
  rigidbodies[id] = body;
  // The entry is made now, before any build, because ResolvePending looks it up when colliders
  // join.
  Entry(id).rigidbody = body;
  _pendingBodies.insert(id);
  // Registered colliders at or below this object may now have a nearer owner, so they are all
  // resolved again.
  for (Collider* c : body->gameObject()->GetComponentsInChildren<Collider>())
    if (c->_registered) _pendingColliders.insert(c->GetInstanceID());
}

void BodyBridge::Unregister(Rigidbody* body) {
  if (!body->_registered) return;
  const int id = body->GetInstanceID();
  auto it = bodies.find(id);
  if (it != bodies.end()) {
    PhysicsBody& b = *it->second;
    if (b.object && b.kind == PhysicsBody::Kind::Dynamic) {
      // Saved on the component, with the scaling undone, so that BuildRigidbody can restore the
      // motion if it is registered again.
      body->_velocity = FromBullet(b.object->getLinearVelocity()) / kScale;
      body->_angularVelocity = FromBullet(b.object->getAngularVelocity());
    }
    // Members are released by hand, since Detach would edit b.members during this loop. They stay
    // registered and find a new owner, or stand alone, at the next Sync.
    for (int member : b.members) {
      auto c = colliders.find(member);
      if (c != colliders.end()) {
        c->second->_body = nullptr;
        c->second->_ownerKey = 0;
        _pendingColliders.insert(member);
      }
    }
    b.members.clear();
    b.colliders.clear();
  }
  DestroyBody(id);
  body->_registered = false;
  body->_body = nullptr;
  rigidbodies.erase(id);
  // Triggers attached to it follow another body (or none) from now on.
  for (auto& [key, b] : bodies)
    if (b->kind == PhysicsBody::Kind::Trigger && b->rigidbody == body) {
      b->rigidbody = nullptr;
      // A trigger's body key is its collider's id, so it can go straight into this set.
      _pendingColliders.insert(key);
    }
}

void BodyBridge::ColliderChanged(Collider* collider) {
  if (collider->_registered) _pendingColliders.insert(collider->GetInstanceID());
}

void BodyBridge::RigidbodyChanged(Rigidbody* body) {
  // Only the body is queued: its members keep their owner.
  if (body->_registered) _pendingBodies.insert(body->GetInstanceID());
}

}  // namespace engine
