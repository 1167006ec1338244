#pragma once
// Internal: each moving body's broadphase pairs and contact manifolds, kept up to date as Bullet
// makes and drops them, so that a substep visits the pairs and manifolds of the awake bodies
// only (a heap of sleeping coins holds thousands of them, which do not change).
//  - LinkingDispatcher: Bullet's collision dispatcher, telling each moving body of the
//    manifolds made and released for it (PhysicsBody::manifolds).
//  - PairLinks: told of every pair the broadphase's pair cache adds or removes; keeps the other
//    proxy of each pair on each moving body (PhysicsBody::pairs).
//  - LinkedPairCache: Bullet's pair cache, finding the pairs of a moving body that leaves the
//    broadphase from its links instead of a walk over every pair.
// Static bodies keep no links: they never wake, so nothing is visited from their side.
#include <btBulletCollisionCommon.h>

#include <vector>

namespace engine {

class LinkingDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;

  btPersistentManifold* getNewManifold(const btCollisionObject* b0, const btCollisionObject* b1) override;
  void releaseManifold(btPersistentManifold* manifold) override;
};

class LinkedPairCache : public btHashedOverlappingPairCache {
 public:
  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
};

class PairLinks : public btOverlappingPairCallback {
 public:
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
  void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher* dispatcher) override;
  // The pair cache removes a proxy's pairs one by one (removeOverlappingPair).
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) override {}
};

}  // namespace engine
