#pragma once
// Internal: one Bullet collision object of the physics world and the conversions between game
// and Bullet values (PhysicsUnits::worldScale).
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsUnits.h"

namespace engine {

class Collider;
class DiscShape;
class Rigidbody;

inline constexpr btScalar kScale = PhysicsUnits::worldScale;

inline btVector3 ToBullet(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBullet(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBullet(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBulletRotation(const btQuaternion& q) {
  Quaternion r;
  r.x = q.x();
  r.y = q.y();
  r.z = q.z();
  r.w = q.w();
  return r;
}
// A game pose (metres) as a Bullet transform (Bullet units).
inline btTransform ToBulletPose(const Vector3& position, const Quaternion& rotation) {
  return btTransform(ToBullet(rotation).normalized(), ToBullet(position) * kScale);
}

// Damping per second (Bullet's v *= (1 - d)^dt) equal to dividing by 1 + drag x dt per step dt.
inline btScalar DampingFor(float drag, float dt) {
  if (!(drag > 0) || !(dt > 0)) return 0;
  const double d = 1.0 - std::pow(1.0 + double(drag) * dt, -1.0 / dt);
  return static_cast<btScalar>(d < 0 ? 0 : (d > 1 ? 1 : d));
}

// A pose later poses are measured against: its position and its rotation as
// btTransform::getRotation gives it, in half the room of the transform.
struct AnchorPose {
  btVector3 origin{0, 0, 0};
  btQuaternion rotation{0, 0, 0, 1};

  AnchorPose& operator=(const btTransform& pose) {
    origin = pose.getOrigin();
    rotation = pose.getRotation();
    return *this;
  }
};

struct PhysicsBody {
  enum class Kind {
    Dynamic,    // a non-kinematic Rigidbody
    Kinematic,  // a kinematic Rigidbody
    Static,     // a collider without a rigid body (or a mesh / plane)
    Trigger     // a trigger collider: static, or following the rigid body it is attached to
  };

  int key = 0;  // instance id of the owner (the Rigidbody, or the lone Collider)
  Kind kind = Kind::Static;
  Rigidbody* rigidbody = nullptr;  // owner of Dynamic/Kinematic; attached body of a Trigger
  Collider* lone = nullptr;        // owner of Static/Trigger
  // Colliders by child index (one for a plain shape). Null where a collider left the body
  // since it was built.
  std::vector<Collider*> colliders;
  // Member colliders of a rigid body (instance ids), as resolved by the world.
  std::vector<int> members;

  std::unique_ptr<btCollisionShape> shape;
  std::vector<std::unique_ptr<btCollisionShape>> children;
  std::unique_ptr<btRigidBody> object;
  DiscShape* disc = nullptr;  // the shape when it is a rounded disc (bounds padding)
  btScalar boundRadius = 0;   // bounding sphere of the shape, Bullet units
  int layer = 0;
  std::vector<Vector3> builtScales;  // lossy scale of each collider when built

  // The Transform pose last synchronised with the body (game units), and the Transform's version
  // then.
  Vector3 syncedPosition;
  Quaternion syncedRotation;
  unsigned syncedVersion = 0;
  bool moved = false;  // moved through its Rigidbody, or built, since it was last synchronised
  int entryIndex = 0;  // place in the world's list of bodies

  // Kinematic motion of the current fixed step (Bullet units): the poses a kinematic body travels
  // from and to, kept for kinematic bodies only (the many coins are dynamic), and its velocity.
  struct Motion {
    btTransform from;
    btTransform to;
  };
  std::unique_ptr<Motion> motion;
  btVector3 kinematicVelocity{0, 0, 0};
  bool writeBack = false;  // pose driven by MovePosition/MoveRotation: written to the Transform

  // Sleeping (displacement window).
  AnchorPose anchor;
  float calm = 0;
  // The wider window (jitterDistance, jitterAngle) and how long the body has stayed in it.
  AnchorPose jitterAnchor;
  float jitterCalm = 0;
  bool wasAsleep = false;
  bool held = false;    // asleep and held fixed as a support in the current substep's solve
  bool struck = false;  // woken by a contact, not pushed, moved or built since
  bool pushed = false;  // given forces or impulses for the next fixed step

  // Linear velocity before the current substep, and the one reached at the end of the previous
  // substep before contacts acted (Bullet units). A contact is seen one substep after the
  // approach that closed the gap, which speculative contacts may have braked, so events use the
  // latter.
  btVector3 preVelocity{0, 0, 0};
  btVector3 approachVelocity{0, 0, 0};

  // Kept for moving bodies by the world (internal/BodyLinks.h): the other proxy of each of its
  // broadphase pairs, and the manifolds it is part of.
  std::vector<btBroadphaseProxy*> pairs;
  std::vector<btPersistentManifold*> manifolds;
  // The world's bookkeeping (internal/BulletWorld.h), by the number of the substep or fixed step
  // it concerns: listed as awake in the substep (and its place in the list), listed in the
  // fixed step, driven by a kinematic body, found touching a body that has not settled.
  std::uint64_t listedAt = 0;
  int listIndex = 0;
  std::uint64_t steppedAt = 0;
  std::uint64_t drivenAt = 0;
  std::uint64_t unsettledAt = 0;
  // The contact tracker's touching pairs of its colliders (internal/ContactTracker.h).
  std::vector<std::uint64_t> touching;

  Collider* ColliderFor(int index) const {
    if (colliders.size() == 1) return colliders[0];
    if (index >= 0 && index < static_cast<int>(colliders.size())) return colliders[static_cast<size_t>(index)];
    return nullptr;
  }
  bool IsMoving() const { return kind == Kind::Dynamic || kind == Kind::Kinematic; }
};

// Takes item out of one of a body's lists of links (pairs, manifolds, touching pairs), the last
// entry taking its place. A list left using a quarter of its room or less gives the rest back:
// a thrown coin is linked to dozens of bodies on its way, a resting one to a handful, and
// thousands of coins rest.
template <class T>
void Unlink(std::vector<T>& list, const T& item) {
  const auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return;
  *it = list.back();
  list.pop_back();
  if (list.capacity() > 8 && list.size() * 4 <= list.capacity()) list.shrink_to_fit();
}

// The body a collision object of the world belongs to.
inline PhysicsBody* BodyOf(const btCollisionObject* o) {
  return o ? static_cast<PhysicsBody*>(o->getUserPointer()) : nullptr;
}

}  // namespace engine
