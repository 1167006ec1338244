#pragma once
// Internal: which collider pairs touch, decided after every substep, and the pairs that began
// touching during a fixed step, delivered after it.
//
// A pair begins touching when the closest points of its nearest manifold come within
// PhysicsUnits::touchDistance and stops beyond separateDistance. Only manifolds with a body
// awake during the substep are looked at: the manifolds of sleeping bodies do not change, so
// their pairs stay as they were. After a body was built, removed or moved while asleep (its
// manifolds may have gone) every manifold is looked at once.
#include <btBulletCollisionCommon.h>

#include <compare>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
struct PhysicsBody;

class ContactTracker {
 public:
  // Looks at the manifolds after substep number `substep`.
  void Track(btDispatcher& dispatcher, std::uint64_t substep);
  // The next Track looks at every manifold.
  void TrackAll() { _trackAll = true; }
  // Forgets the pairs of a collider that left the world.
  void DropPairsOf(int colliderId);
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
  };
  struct PendingContact {
    Ref<Collider> c0;  // the manifold's body0 side
    Ref<Collider> c1;
    bool trigger = false;
    Vector3 v0, v1;     // velocities just before the substep (game units)
    Vector3 normalOn1;  // from body1 towards body0
    std::vector<std::pair<Vector3, float>> points;  // point, separation
  };
  // A pair touching after the last substep, with the bodies of its manifold.
  struct Touch {
    PairKey key;
    const PhysicsBody* b0;
    const PhysicsBody* b1;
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

  bool Tracked(const PhysicsBody* b) const;

  std::vector<Touch> _touching;  // sorted by key
  // Entries of removed bodies are only followed after a pass over every manifold dropped them.
  bool _trackAll = true;
  std::uint64_t _substep = 0;
  std::map<PairKey, PendingContact> _began;
  std::vector<Seen> _seen;
  std::vector<Touch> _nowTouching;
};

}  // namespace engine
