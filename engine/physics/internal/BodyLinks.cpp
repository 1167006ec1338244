/*
 * Mirrors Bullet's pairs and manifolds onto the PhysicsBody of the non-static objects involved.
 * PairLinks and LinkingDispatcher write the lists, and LinkedPairCache reads the pairs to reach
 * those of one proxy, falling back to Bullet's own search for static ones. An addition has to be
 * matched by its removal, or the lists would hold dangling pointers.
 */
#include "engine/physics/internal/BodyLinks.h"

#include "engine/physics/PhysicsBody.h"

namespace engine {

namespace {

// The body of a collision object that keeps links (a moving one), or null.
PhysicsBody* Linked(const btCollisionObject* o) { return o->isStaticObject() ? nullptr : BodyOf(o); }

// The pairs kept on the body of a proxy, or null for a static one.
const std::vector<btBroadphaseProxy*>* LinksOf(const btBroadphaseProxy* proxy) {
  const PhysicsBody* b = Linked(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  return b ? &b->pairs : nullptr;
}

}  // namespace

void LinkedPairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  const std::vector<btBroadphaseProxy*>* others = LinksOf(proxy);
  if (!others) {
    btHashedOverlappingPairCache::cleanProxyFromPairs(proxy, dispatcher);
    return;
  }
  // Cleaning frees a pair's collision algorithm but keeps the pair, so the list can be walked
  // without a copy.
  for (btBroadphaseProxy* other : *others)
    if (btBroadphasePair* pair = findPair(proxy, other)) cleanOverlappingPair(*pair, dispatcher);
}

void LinkedPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  const std::vector<btBroadphaseProxy*>* others = LinksOf(proxy);
  if (!others) {
    btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
    return;
  }
  // Each removal drops the pair from the links too.
  const std::vector<btBroadphaseProxy*> pairs = *others;
  for (btBroadphaseProxy* other : pairs) removeOverlappingPair(proxy, other, dispatcher);
}

btPersistentManifold* LinkingDispatcher::getNewManifold(const btCollisionObject* b0, const btCollisionObject* b1) {
  btPersistentManifold* m = btCollisionDispatcher::getNewManifold(b0, b1);
  // Between a moving and a static body only the moving one records the manifold; between two
  // moving bodies both do.
  if (PhysicsBody* b = Linked(b0)) b->manifolds.push_back(m);
  if (PhysicsBody* b = Linked(b1)) b->manifolds.push_back(m);
  return m;
}

void LinkingDispatcher::releaseManifold(btPersistentManifold* manifold) {
  // Unlinked first, because the base call frees the manifold whose bodies are read here.
  if (PhysicsBody* b = Linked(manifold->getBody0())) Unlink(b->manifolds, manifold);
  if (PhysicsBody* b = Linked(manifold->getBody1())) Unlink(b->manifolds, manifold);
  btCollisionDispatcher::releaseManifold(manifold);
}

btBroadphasePair* PairLinks::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
  const auto* o0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  // Each side stores the opposite proxy, so a body's list names its neighbours and not itself.
  if (PhysicsBody* b = Linked(o0)) b->pairs.push_back(proxy1);
  if (PhysicsBody* b = Linked(o1)) b->pairs.push_back(proxy0);
  return nullptr;
}

void* PairLinks::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher*) {
  const auto* o0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  // Mirrors addOverlappingPair, taking the same proxies off the same sides.
  if (PhysicsBody* b = Linked(o0)) Unlink(b->pairs, proxy1);
  if (PhysicsBody* b = Linked(o1)) Unlink(b->pairs, proxy0);
  return nullptr;
}

}  // namespace engine
