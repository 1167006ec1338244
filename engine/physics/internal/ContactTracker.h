#pragma once
// Internal: which collider pairs touch, decided after every substep, and the pairs that began
// touching during a fixed step, delivered after it.
//
// A pair begins touching when the closest points of its nearest manifold come within
// PhysicsUnits::touchDistance and stops beyond separateDistance. Only the pairs of the bodies
// listed in the substep (awake or kinematic, BulletWorld::SubstepBodies) are decided again, from
// their manifolds: the manifolds of sleeping bodies do not change, so their pairs stay as they
// were. When the layer filter or a static body changed, every manifold is looked at once.
#include <btBulletCollisionCommon.h>

#include <compare>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
struct PhysicsBody;

class ContactTracker {
 public:
  // Decides the pairs of the bodies listed in a substep, from their manifolds.
  void Track(btDispatcher& dispatcher, const std::vector<btRigidBody*>& bodies,
             const std::vector<btPersistentManifold*>& manifolds);
  // The next Track looks at every manifold.
  void TrackAll() { _trackAll = true; }
  // Forgets the pairs of a collider that left the world (owner: the body it belonged to, if
  // any), or of a body about to go.
  void DropPairsOf(int colliderId, PhysicsBody* owner);
  void DropPairsOf(PhysicsBody& body);
  // OnCollisionEnter (or OnTriggerEnter when either collider is a trigger) for every pair that
  // began touching since the last delivery, sorted by (lower collider id, higher id), to every
  // component of the receiving object of each side (the object of the collider's rigid body,
  // else the collider's own), lower id side first; each call through the error boundary.
  void Deliver();

 private:
  struct PairKey {
    int low;
    int high;
    auto operator<=>(const PairKey&) const = default;
    std::uint64_t Packed() const {
      return (std::uint64_t(std::uint32_t(low)) << 32) | std::uint64_t(std::uint32_t(high));
    }
  };
  struct PendingContact {
    Ref<Collider> c0;  // the manifold's body0 side
    Ref<Collider> c1;
    bool trigger = false;
    Vector3 v0, v1;     // velocities just before the substep (game units)
    Vector3 normalOn1;  // from body1 towards body0
    std::vector<std::pair<Vector3, float>> points;  // point, separation
  };
  // A touching pair: the bodies of its manifold, and the last Track that saw it.
  struct Touch {
    PhysicsBody* b0;
    PhysicsBody* b1;
    std::uint64_t seenAt;
  };
  struct Seen {
    PairKey key;
    btScalar distance;
    const btPersistentManifold* manifold;
    PhysicsBody* b0;
    PhysicsBody* b1;
    Collider* c0;
    Collider* c1;
  };

  void Add(std::uint64_t key, PhysicsBody* b0, PhysicsBody* b1);
  void Remove(std::uint64_t key);
  void Collect(const btPersistentManifold* m);

  std::unordered_map<std::uint64_t, Touch> _touching;  // by PairKey::Packed
  bool _trackAll = true;
  std::uint64_t _pass = 0;
  std::map<PairKey, PendingContact> _began;
  std::vector<Seen> _seen;
  std::vector<std::uint64_t> _keys;
};

}  // namespace engine
