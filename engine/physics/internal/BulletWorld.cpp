#include "engine/physics/internal/BulletWorld.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <numeric>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Bullet's blocks come straight from malloc, which aligns them to 16 bytes already: Bullet's own
// aligned allocation asks for 23 bytes more per block to align it itself, a third more for the
// 56 bytes of a pair's collision algorithm, of which a heap of coins keeps tens of thousands. Set
// before main, before Bullet allocates anything (a block must be freed by the functions that
// allocated it); a wider alignment goes to aligned_alloc.
void* AlignedAlloc(std::size_t size, int alignment) {
  const auto a = static_cast<std::size_t>(alignment);
  if (a <= alignof(std::max_align_t)) return std::malloc(size);
  return std::aligned_alloc(a, (size + a - 1) / a * a);
}
void AlignedFree(void* block) { std::free(block); }
[[maybe_unused]] const bool kAllocatorSet = (btAlignedAllocSetCustomAligned(&AlignedAlloc, &AlignedFree), true);

btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

bool Asleep(const btCollisionObject* o) { return !o->isStaticOrKinematicObject() && !o->isActive(); }

// Whether a contact of the body lies deeper than pressedDepth: it is being pushed out of
// another body and must not fall asleep (and freeze the overlap) before it is out.
// Whether a body has a contact deeper than pressedDepth with a body other than `except`: in the
// lower layers of a deep heap every coin is pressed so by the weight above it.
bool PressedBy(const PhysicsBody& b, const btCollisionObject* except) {
  const btScalar deepest = -PhysicsUnits::pressedDepth * kScale;
  for (const btPersistentManifold* m : b.manifolds) {
    if (m->getBody0() == except || m->getBody1() == except) continue;
    for (int j = 0; j < m->getNumContacts(); ++j)
      if (m->getContactPoint(j).getDistance() < deepest) return true;
  }
  return false;
}

bool Pressed(const PhysicsBody& b) {
  const btScalar deepest = -PhysicsUnits::pressedDepth * kScale;
  for (const btPersistentManifold* m : b.manifolds)
    for (int j = 0; j < m->getNumContacts(); ++j)
      if (m->getContactPoint(j).getDistance() < deepest) return true;
  return false;
}

// A body whose push is passed on along a chain of contacts drives the bodies lying ahead of it
// in the direction of the push, within this angle's cosine (60 degrees), and those lying on it.
constexpr btScalar kAhead = btScalar(0.5);

}  // namespace

BulletWorldParts::BulletWorldParts() {
  btDefaultCollisionConstructionInfo info;
  info.m_customCollisionAlgorithmMaxElementSize = static_cast<int>(sizeof(DiscCollisionAlgorithm));
  _config = std::make_unique<btDefaultCollisionConfiguration>(info);
  _dispatcher = std::make_unique<LinkingDispatcher>(_config.get());
  _discs.Register(*_dispatcher, *_config);
  // Sweep and prune keeps exact bounds (a dynamic tree keeps enlarged ones until a body leaves
  // them, which would hold on to every pair a fast coin's widened bounds ever made).
  const btVector3 extent(PhysicsUnits::worldExtent * kScale, PhysicsUnits::worldExtent * kScale,
                         PhysicsUnits::worldExtent * kScale);
  // Without its ray accelerator (a second, dynamic tree of every object's bounds, updated with
  // every move): rays walk the sorted bounds instead, cheap at the game's few hundred objects.
  _pairCache = std::make_unique<LinkedPairCache>();
  static_cast<btOverlappingPairCache*>(_pairCache.get())->setInternalGhostPairCallback(&_pairLinks);
  _broadphase = std::make_unique<bt32BitAxisSweep3>(-extent, extent, PhysicsUnits::maxObjects, _pairCache.get(), true);
  _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
}

BulletWorld::BulletWorld(btOverlapFilterCallback& filter)
    : btDiscreteDynamicsWorld(_dispatcher.get(), _broadphase.get(), _solver.get(), _config.get()) {
  _broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  setForceUpdateAllAabbs(false);
  btContactSolverInfo& si = getSolverInfo();
  si.m_numIterations = PhysicsUnits::solverIterations;
  si.m_splitImpulse = 1;
  si.m_splitImpulsePenetrationThreshold = 0;
  si.m_erp2 = btScalar(0.8);
  si.m_restitutionVelocityThreshold = PhysicsUnits::bounceThreshold * kScale;
  // Each island is solved on its own and stops iterating once no contact's velocity changed by
  // more than solverResidual in an iteration (Bullet compares squared velocity changes).
  si.m_minimumSolverBatchSize = 1;
  // Contacts start from the whole impulse they ended the last substep with (Bullet's default
  // keeps 85 %): a resting coin's grip points persist, so its impulses are nearly right already.
  si.m_warmstartingFactor = 1;
  si.m_leastSquaresResidualThreshold = PhysicsUnits::solverResidual * kScale * PhysicsUnits::solverResidual * kScale;
  // Process-wide Bullet settings; every world sets the same values.
  gDeactivationTime = PhysicsUnits::sleepTime;
  gDisableDeactivation = false;
  gCalculateCombinedFrictionCallback = &AverageFriction;
  gCalculateCombinedRestitutionCallback = &AverageRestitution;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] The awake bodies

bool BulletWorld::Listed(const btCollisionObject* o) const {
  const PhysicsBody* b = BodyOf(o);
  return b && b->listedAt == _pass;
}

void BulletWorld::List(btRigidBody* body) {
  if (!body) return;
  PhysicsBody& b = *BodyOf(body);
  if (b.listedAt != _pass) {
    b.listedAt = _pass;
    b.listIndex = static_cast<int>(_active.size());
    _active.push_back(body);
    if (_islandsListing) ListManifoldsOf(body);
  }
  if (b.steppedAt != _step) {
    b.steppedAt = _step;
    _stepBodies.push_back(body);
  }
}

void BulletWorld::BeginStep() {
  const btScalar minApproach2 = PhysicsUnits::driveSpeed * kScale * PhysicsUnits::driveSpeed * kScale;
  _driving = false;
  ++_step;
  _stepBodies.clear();
  _active.clear();
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* b = m_nonStaticRigidBodies[i];
    if (!b->isActive()) continue;
    _active.push_back(b);
    if (b->isKinematicObject() && BodyOf(b)->kinematicVelocity.length2() > minApproach2) _driving = true;
  }
}

void BulletWorld::StartSubstep() {
  ++_pass;
  _previous.swap(_active);
  _active.clear();
  for (btRigidBody* b : _previous)
    if (b->isActive()) List(b);
}

void BulletWorld::Woken(btRigidBody* body) { List(body); }

void BulletWorld::removeRigidBody(btRigidBody* body) {
  for (std::vector<btRigidBody*>* list : {&_active, &_previous, &_stepBodies, &_dynamic})
    list->erase(std::remove(list->begin(), list->end(), body), list->end());
  if (PhysicsBody* b = BodyOf(body)) b->listedAt = b->steppedAt = 0;
  btDiscreteDynamicsWorld::removeRigidBody(body);
}

void BulletWorld::UpdateStepAabbs() {
  for (btRigidBody* b : _stepBodies) updateSingleAabb(b);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Substep

void BulletWorld::Substep(btScalar h) {
  btDispatcherInfo& info = getDispatchInfo();
  info.m_timeStep = h;
  info.m_stepCount = 0;
  info.m_debugDraw = getDebugDrawer();
  // Kinematic bodies take the velocity of their move; awake ones feel gravity. Motion is
  // predicted for the awake bodies only (Bullet clears a sleeping body's velocities, so its
  // predicted pose would be its pose).
  _dynamic.clear();
  for (btRigidBody* b : _active) {
    if (b->isKinematicObject()) {
      b->saveKinematicState(h);
    } else if (!b->isStaticObject()) {
      b->applyGravity();
      b->applyDamping(h);
      b->predictIntegratedTransform(h, b->getInterpolationWorldTransform());
      _dynamic.push_back(b);
    }
  }
  // Bullet's swept-sphere contacts, for the awake bodies that use them (discs have their own).
  releasePredictiveContacts();
  _swept.clear();
  for (btRigidBody* b : _dynamic)
    if (b->getCcdSquareMotionThreshold() > 0) _swept.push_back(b);
  if (!_swept.empty()) createPredictiveContactsInternal(_swept.data(), static_cast<int>(_swept.size()), h);
  // Collision: the bounds of what moves, the broadphase, then the pairs of what moves.
  for (btRigidBody* b : _active) updateSingleAabb(b);
  getBroadphase()->calculateOverlappingPairs(getDispatcher());
  DispatchPairs();

  Islands(h);
  getSolverInfo().m_timeStep = h;
  Solve();

  _dynamic.clear();
  for (btRigidBody* b : _active)
    if (!b->isStaticOrKinematicObject()) _dynamic.push_back(b);
  if (!_dynamic.empty()) integrateTransformsInternal(_dynamic.data(), static_cast<int>(_dynamic.size()), h);
  UpdateActivation(h);
  for (btRigidBody* b : _dynamic) b->clearForces();

}

// Every pair with a listed body, once (from the side listed first); pairs of two sleeping or
// static bodies do not change.
void BulletWorld::DispatchPairs() {
  btOverlappingPairCache* cache = getBroadphase()->getOverlappingPairCache();
  const btNearCallback nearCallback = _dispatcher->getNearCallback();
  for (size_t i = 0; i < _active.size(); ++i) {
    btRigidBody* body = _active[i];
    btBroadphaseProxy* proxy = body->getBroadphaseHandle();
    for (btBroadphaseProxy* other : BodyOf(body)->pairs) {
      const auto* o = static_cast<const btCollisionObject*>(other->m_clientObject);
      if (Listed(o) && BodyOf(o)->listIndex < static_cast<int>(i)) continue;
      if (btBroadphasePair* pair = cache->findPair(proxy, other)) nearCallback(*pair, *_dispatcher, getDispatchInfo());
    }
  }
}

// Bullet's own end of a substep, for the listed bodies: calm time, wanting to sleep, and no
// velocity left on a body that fell asleep.
void BulletWorld::UpdateActivation(btScalar h) {
  for (btRigidBody* b : _active) {
    b->updateDeactivation(h);
    if (b->wantsSleeping()) {
      if (b->isStaticOrKinematicObject()) {
        b->setActivationState(ISLAND_SLEEPING);
      } else {
        if (b->getActivationState() == ACTIVE_TAG) b->setActivationState(WANTS_DEACTIVATION);
        if (b->getActivationState() == ISLAND_SLEEPING) {
          b->setAngularVelocity(btVector3(0, 0, 0));
          b->setLinearVelocity(btVector3(0, 0, 0));
        }
      }
    } else if (b->getActivationState() != DISABLE_DEACTIVATION) {
      b->setActivationState(ACTIVE_TAG);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Islands and sleep

void BulletWorld::ListManifoldsOf(const btCollisionObject* body) {
  for (btPersistentManifold* m : BodyOf(body)->manifolds) {
    std::uint64_t& seen = _manifoldSeen[static_cast<size_t>(m->m_index1a)];
    if (seen == _pass) continue;
    seen = _pass;
    _manifolds.push_back(m);
  }
}

int BulletWorld::Root(int slot) {
  while (_parent[static_cast<size_t>(slot)] != slot) {
    int& p = _parent[static_cast<size_t>(slot)];
    p = _parent[static_cast<size_t>(p)];
    slot = p;
  }
  return slot;
}

// Islands (bodies solved and put to sleep together) join awake bodies whose manifolds hold
// contact points, speculative ones included. A sleeping body stays asleep and out of the
// islands while the bodies touching it move slowly against it: it is a fixed support for
// them (held with infinite mass through the solve). It wakes when a kinematic body touches it
// or a body moves against it faster than wakeSpeed (struckWakeSpeed for a body itself woken by
// a contact) at a contact it reaches within the substep, so a coin landing on a resting heap
// wakes the coins it strikes, not the whole heap. The manifolds looked at are those of the
// listed bodies, growing as bodies wake.
void BulletWorld::Islands(btScalar h) {
  for (btRigidBody* b : _active) {
    // Awake bodies (Bullet marks a body as wanting to sleep only after sleepTime).
    const int state = b->getActivationState();
    if (!b->isStaticOrKinematicObject() && (state == ACTIVE_TAG || state == WANTS_DEACTIVATION)) SleepStruck(*b);
  }
  _manifolds.clear();
  _manifoldSeen.resize(std::max(_manifoldSeen.size(), static_cast<size_t>(_dispatcher->getNumManifolds())), 0);
  _islandsListing = true;
  for (size_t i = 0; i < _active.size(); ++i) ListManifoldsOf(_active[i]);
  if (_driving) WakeDriven();
  // Only manifolds joining two bodies that can share an island can hold or unite them.
  _joining.clear();
  for (size_t i = 0; i < _manifolds.size(); ++i) {
    const btPersistentManifold* m = _manifolds[i];
    WakeTouched(*m, h);
    if (m->getNumContacts() > 0 && m->getBody0()->mergesSimulationIslands() && m->getBody1()->mergesSimulationIslands())
      _joining.push_back(m);
  }
  _islandsListing = false;
  SleepSettled();

  _parent.resize(_active.size());
  std::iota(_parent.begin(), _parent.end(), 0);
  auto unite = [&](const btCollisionObject* a, const btCollisionObject* b) {
    if (!a || !b || !a->mergesSimulationIslands() || !b->mergesSimulationIslands() || !a->isActive() || !b->isActive() ||
        !Listed(a) || !Listed(b))
      return;
    const int ra = Root(BodyOf(a)->listIndex);
    const int rb = Root(BodyOf(b)->listIndex);
    if (ra != rb) _parent[static_cast<size_t>(std::max(ra, rb))] = std::min(ra, rb);
  };
  _held.clear();
  for (const btPersistentManifold* m : _joining) {
    Hold(m->getBody0(), m->getBody1());
    Hold(m->getBody1(), m->getBody0());
    unite(m->getBody0(), m->getBody1());
  }
  for (int i = 0; i < m_constraints.size(); ++i)
    if (m_constraints[i]->isEnabled()) unite(&m_constraints[i]->getRigidBodyA(), &m_constraints[i]->getRigidBodyB());

  // An island whose bodies all want to sleep (have been calm for sleepTime) sleeps.
  std::vector<char>& restless = _restless;
  restless.assign(_active.size(), 0);
  for (size_t i = 0; i < _active.size(); ++i) {
    const int state = _active[i]->getActivationState();
    if (_active[i]->mergesSimulationIslands() && (state == ACTIVE_TAG || state == DISABLE_DEACTIVATION))
      restless[static_cast<size_t>(Root(static_cast<int>(i)))] = 1;
  }
  for (size_t i = 0; i < _active.size(); ++i) {
    btRigidBody* b = _active[i];
    if (b->mergesSimulationIslands() && b->isActive() && !restless[static_cast<size_t>(Root(static_cast<int>(i)))])
      b->setActivationState(ISLAND_SLEEPING);
  }
}

// Each island of awake bodies is solved on its own, with the sleeping bodies it touches held
// fixed (infinite mass) and kinematic and static bodies as Bullet treats them. A manifold goes
// with the island of its body0, or of its body1 when body0 is in none (a held, static or
// kinematic body).
void BulletWorld::Solve() {
  _islandOf.assign(_active.size(), -1);
  _islandCount = 0;
  auto islandOf = [&](const btCollisionObject* o) -> Island* {
    if (!o->mergesSimulationIslands() || !o->isActive() || !Listed(o)) return nullptr;
    const int root = Root(BodyOf(o)->listIndex);
    int& index = _islandOf[static_cast<size_t>(root)];
    if (index < 0) {
      index = _islandCount++;
      if (_islands.size() < static_cast<size_t>(_islandCount)) _islands.emplace_back();
      Island& island = _islands[static_cast<size_t>(index)];
      island.bodies.clear();
      island.manifolds.clear();
      island.constraints.clear();
    }
    return &_islands[static_cast<size_t>(index)];
  };
  for (btRigidBody* b : _active)
    if (Island* island = islandOf(b)) island->bodies.push_back(b);
  for (btPersistentManifold* m : _manifolds) {
    if (m->getNumContacts() == 0 || !_dispatcher->needsResponse(m->getBody0(), m->getBody1())) continue;
    Island* island = islandOf(m->getBody0());
    if (!island) island = islandOf(m->getBody1());
    if (island) island->manifolds.push_back(m);
  }
  for (int i = 0; i < m_constraints.size(); ++i) {
    btTypedConstraint* c = m_constraints[i];
    if (!c->isEnabled()) continue;
    Island* island = islandOf(&c->getRigidBodyA());
    if (!island) island = islandOf(&c->getRigidBodyB());
    if (island) island->constraints.push_back(c);
  }
  for (Held& k : _held) {
    k.invInertia = k.body->getInvInertiaDiagLocal();
    k.body->setMassProps(0, btVector3(0, 0, 0));
  }
  for (int i = 0; i < _islandCount; ++i) {
    Island& island = _islands[static_cast<size_t>(i)];
    m_constraintSolver->solveGroup(island.bodies.data(), static_cast<int>(island.bodies.size()), island.manifolds.data(),
                                   static_cast<int>(island.manifolds.size()), island.constraints.data(),
                                   static_cast<int>(island.constraints.size()), getSolverInfo(), getDebugDrawer(),
                                   _dispatcher.get());
  }
  for (const Held& k : _held) {
    k.body->setMassProps(k.mass, btVector3(1, 1, 1));
    k.body->setInvInertiaDiagLocal(k.invInertia);
    BodyOf(k.body)->held = false;
  }
}

// A body woken by a contact sleeps again on its own, without waiting for its island (the coin
// that struck it, say), once it has been calm for struckSleepTime and moves slower than
// wakeSpeed. It wakes calm (it did not move while asleep), so one that was not shoved out of
// its window sleeps again as soon as it is slow.
void BulletWorld::SleepStruck(btRigidBody& o) {
  const btScalar slow2 = PhysicsUnits::wakeSpeed * kScale * PhysicsUnits::wakeSpeed * kScale;
  const PhysicsBody& b = *BodyOf(&o);
  if (!b.struck || b.calm < PhysicsUnits::struckSleepTime) return;
  const btScalar spin = o.getAngularVelocity().length() * b.boundRadius;
  if (o.getLinearVelocity().length2() + spin * spin < slow2 && !Pressed(b)) {
    o.setActivationState(ISLAND_SLEEPING);
    o.setLinearVelocity(btVector3(0, 0, 0));
    o.setAngularVelocity(btVector3(0, 0, 0));
  }
}

// A body that has stayed in its window for sleepTime (Bullet then marks it as wanting to sleep)
// sleeps on its own, without waiting for its island, once every body it touches has settled too
// (asleep, static, wanting to sleep, or a kinematic body standing still) and it moves slower
// than wakeSpeed. Asleep, it is a fixed support for the awake bodies still touching it. So a heap
// whose edge still slides is asleep but for the sliding coins and the coins they touch.
void BulletWorld::SleepSettled() {
  const btScalar minApproach = PhysicsUnits::driveSpeed * kScale;
  auto settled = [&](const btCollisionObject* o) {
    if (o->isStaticObject()) return true;
    if (o->isKinematicObject()) {
      const PhysicsBody* k = BodyOf(o);
      return k && k->kinematicVelocity.length2() <= minApproach * minApproach;
    }
    return !o->isActive() || o->getActivationState() == WANTS_DEACTIVATION;
  };
  for (const btPersistentManifold* m : _manifolds) {
    if (m->getNumContacts() == 0) continue;
    const btCollisionObject* b0 = m->getBody0();
    const btCollisionObject* b1 = m->getBody1();
    if (!b0->hasContactResponse() || !b1->hasContactResponse()) continue;
    if (!settled(b1))
      if (PhysicsBody* b = BodyOf(b0)) b->unsettledAt = _pass;
    if (!settled(b0))
      if (PhysicsBody* b = BodyOf(b1)) b->unsettledAt = _pass;
  }
  const btScalar slow2 = PhysicsUnits::wakeSpeed * kScale * PhysicsUnits::wakeSpeed * kScale;
  for (btRigidBody* o : _active) {
    if (o->isStaticOrKinematicObject() || o->getActivationState() != WANTS_DEACTIVATION) continue;
    const PhysicsBody& b = *BodyOf(o);
    if (b.unsettledAt == _pass) continue;
    const btScalar spin = o->getAngularVelocity().length() * b.boundRadius;
    if (o->getLinearVelocity().length2() + spin * spin >= slow2) continue;
    o->setActivationState(ISLAND_SLEEPING);
    o->setLinearVelocity(btVector3(0, 0, 0));
    o->setAngularVelocity(btVector3(0, 0, 0));
  }
}

// A kinematic body moving into a body (faster than driveSpeed along a contact normal) drives it,
// and a driven body drives the bodies it touches that lie ahead of it in the direction of the
// push or on top of it, through any chain of contacts: those asleep wake. So a slow, steady push
// (a pusher's face) moves a row of coins, and the coins lying on them, instead of squeezing the
// first coin onto a held one, and a coin lifted out of a heap lifts the coins lying on it
// without waking the heap.
void BulletWorld::WakeDriven() {
  const btScalar minApproach = PhysicsUnits::driveSpeed * kScale;
  const btVector3 up = -getGravity().normalized();
  struct Push {
    const btCollisionObject* body;
    btVector3 direction;
  };
  std::vector<Push> frontier;
  const size_t listed = _manifolds.size();
  for (size_t i = 0; i < listed; ++i) {
    const btPersistentManifold* m = _manifolds[i];
    const btCollisionObject* b0 = m->getBody0();
    const btCollisionObject* b1 = m->getBody1();
    if (m->getNumContacts() == 0 || b0->isKinematicObject() == b1->isKinematicObject()) continue;
    const bool kinematicIs0 = b0->isKinematicObject();
    const btCollisionObject* pushed = kinematicIs0 ? b1 : b0;
    if (pushed->isStaticOrKinematicObject() || !pushed->hasContactResponse()) continue;
    const PhysicsBody* k = BodyOf(kinematicIs0 ? b0 : b1);
    if (!k) continue;
    // The normal points from body1 to body0: towards the pushed body when it is body0.
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btVector3& n = m->getContactPoint(j).m_normalWorldOnB;
      if ((kinematicIs0 ? -k->kinematicVelocity.dot(n) : k->kinematicVelocity.dot(n)) > minApproach) {
        frontier.push_back({pushed, k->kinematicVelocity.normalized()});
        break;
      }
    }
  }
  for (size_t i = 0; i < frontier.size(); ++i) {
    const Push p = frontier[i];
    PhysicsBody& b = *BodyOf(p.body);
    if (b.drivenAt == _pass) continue;
    b.drivenAt = _pass;
    if (Asleep(p.body)) {
      p.body->activate(true);
      b.calm = 0;
      b.struck = false;
      List(b.object.get());
    }
    for (const btPersistentManifold* m : b.manifolds) {
      if (m->getNumContacts() == 0 || !m->getBody0()->mergesSimulationIslands() || !m->getBody1()->mergesSimulationIslands())
        continue;
      const bool selfIs0 = m->getBody0() == p.body;
      const btCollisionObject* other = selfIs0 ? m->getBody1() : m->getBody0();
      if (BodyOf(other)->drivenAt == _pass) continue;
      // From this body towards the other (the normal points from body1 to body0).
      const btVector3 n = selfIs0 ? -m->getContactPoint(0).m_normalWorldOnB : m->getContactPoint(0).m_normalWorldOnB;
      if (n.dot(p.direction) > kAhead || n.dot(up) > kAhead) frontier.push_back({other, p.direction});
    }
  }
}

void BulletWorld::Wake(const btCollisionObject* o) {
  o->activate(true);
  List(btRigidBody::upcast(const_cast<btCollisionObject*>(o)));
  // It has not moved while asleep: it keeps its window and may sleep again at once.
  PhysicsBody& b = *BodyOf(o);
  b.calm = PhysicsUnits::sleepTime;
  b.wasAsleep = false;
  b.struck = true;
}

void BulletWorld::WakeTouched(const btPersistentManifold& m, btScalar h) {
  const btCollisionObject* b0 = m.getBody0();
  const btCollisionObject* b1 = m.getBody1();
  if (!b0->hasContactResponse() || !b1->hasContactResponse() || Asleep(b0) == Asleep(b1)) return;
  const bool sleeperIs0 = Asleep(b0);
  const btCollisionObject* sleeper = sleeperIs0 ? b0 : b1;
  const btCollisionObject* mover = sleeperIs0 ? b1 : b0;
  if (!mover->isActive() || mover->isStaticObject()) return;
  if (mover->isKinematicObject()) {
    Wake(sleeper);
    return;
  }
  const btRigidBody* rb = btRigidBody::upcast(mover);
  if (!rb) return;
  const btScalar speed = BodyOf(mover)->struck ? PhysicsUnits::struckWakeSpeed : PhysicsUnits::wakeSpeed;
  const btScalar wake2 = speed * kScale * speed * kScale;
  const btScalar reach = PhysicsUnits::separateDistance * kScale;
  const btScalar pressed = -PhysicsUnits::pressedDepth * kScale;
  for (int j = 0; j < m.getNumContacts(); ++j) {
    const btManifoldPoint& p = m.getContactPoint(j);
    const btVector3& at = sleeperIs0 ? p.getPositionWorldOnB() : p.getPositionWorldOnA();
    const btVector3 v = rb->getVelocityInLocalPoint(at - rb->getCenterOfMassPosition());
    // The normal points from body1 to body0.
    const btScalar approach = sleeperIs0 ? v.dot(p.m_normalWorldOnB) : -v.dot(p.m_normalWorldOnB);
    if ((v.length2() > wake2 && p.getDistance() <= std::max(approach, btScalar(0)) * h + reach) ||
        (p.getDistance() < pressed && !PressedBy(*BodyOf(sleeper), mover))) {
      Wake(sleeper);
      return;
    }
  }
}

void BulletWorld::Hold(const btCollisionObject* sleeper, const btCollisionObject* other) {
  if (!Asleep(sleeper) || !other->isActive() || !other->mergesSimulationIslands() || !sleeper->hasContactResponse()) return;
  PhysicsBody& b = *BodyOf(sleeper);
  if (b.held) return;
  b.held = true;
  _held.push_back(Held{b.object.get(), static_cast<btScalar>(b.rigidbody->mass()), btVector3(0, 0, 0)});
}

}  // namespace engine
