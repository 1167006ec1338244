#include "engine/physics/internal/BulletWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

bool Asleep(const btCollisionObject* o) { return !o->isStaticOrKinematicObject() && !o->isActive(); }

}  // namespace

BulletWorldParts::BulletWorldParts() {
  btDefaultCollisionConstructionInfo info;
  info.m_customCollisionAlgorithmMaxElementSize = static_cast<int>(sizeof(DiscCollisionAlgorithm));
  _config = std::make_unique<btDefaultCollisionConfiguration>(info);
  _dispatcher = std::make_unique<btCollisionDispatcher>(_config.get());
  _discs.Register(*_dispatcher, *_config);
  // Sweep and prune keeps exact bounds (a dynamic tree keeps enlarged ones until a body leaves
  // them, which would hold on to every pair a fast coin's widened bounds ever made).
  const btVector3 extent(PhysicsUnits::worldExtent * kScale, PhysicsUnits::worldExtent * kScale,
                         PhysicsUnits::worldExtent * kScale);
  // Without its ray accelerator (a second, dynamic tree of every object's bounds, updated with
  // every move): rays walk the sorted bounds instead, cheap at the game's few hundred objects.
  _broadphase = std::make_unique<bt32BitAxisSweep3>(-extent, extent, PhysicsUnits::maxObjects, nullptr, true);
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

// Bullet's world, predicting the motion of awake bodies only. Bullet clears a sleeping body's
// velocities every step, so its predicted pose is its pose; nothing reads the prediction of a
// sleeping body (integration and continuous collision recompute their own for awake ones).
void BulletWorld::predictUnconstraintMotion(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
    body->applyDamping(timeStep);
    body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
  }
}

// Bullet's swept-sphere contacts, only for the awake bodies that use them (the world's walk
// over every body predicted each one's motion once more for nothing: discs have their own).
void BulletWorld::createPredictiveContacts(btScalar timeStep) {
  releasePredictiveContacts();
  _swept.clear();
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->getCcdSquareMotionThreshold() > 0 && body->isActive() && !body->isStaticOrKinematicObject())
      _swept.push_back(body);
  }
  if (!_swept.empty()) createPredictiveContactsInternal(_swept.data(), static_cast<int>(_swept.size()), timeStep);
}

// Islands (bodies solved and put to sleep together) join awake bodies whose manifolds hold
// contact points, speculative ones included. A sleeping body stays asleep and out of the
// islands while the bodies touching it move slowly against it: it is a fixed support for
// them (held with infinite mass through the solve). It wakes when a kinematic body touches it
// or a body moves against it faster than wakeSpeed (struckWakeSpeed for a body itself woken by
// a contact) at a contact it reaches within the substep, so a coin landing on a resting heap
// wakes the coins it strikes, not the whole heap.
void BulletWorld::calculateSimulationIslands() {
  btDispatcher& dispatcher = *getDispatcher();
  const int count = dispatcher.getNumManifolds();
  const btScalar h = getDispatchInfo().m_timeStep;
  int index = 0;
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btCollisionObject* o = m_collisionObjects[i];
    o->setCompanionId(-1);
    o->setHitFraction(1);
    if (o->isStaticOrKinematicObject()) continue;
    o->setIslandTag(index++);
    // Awake bodies (Bullet marks a body as wanting to sleep only after sleepTime).
    const int state = o->getActivationState();
    if (btRigidBody* rb = btRigidBody::upcast(o); rb && (state == ACTIVE_TAG || state == WANTS_DEACTIVATION))
      SleepStruck(*rb);
  }
  if (driving) WakeDriven(dispatcher, index);
  // Only manifolds joining two bodies that can share an island can hold or unite them.
  _joining.clear();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    WakeTouched(*m, h);
    if (m->getNumContacts() > 0 && m->getBody0()->mergesSimulationIslands() && m->getBody1()->mergesSimulationIslands())
      _joining.push_back(m);
  }
  SleepSettled(dispatcher);

  btSimulationIslandManager& islands = *getSimulationIslandManager();
  islands.initUnionFind(index);
  btUnionFind& unions = islands.getUnionFind();
  auto unite = [&](const btCollisionObject* a, const btCollisionObject* b) {
    if (a && b && a->mergesSimulationIslands() && b->mergesSimulationIslands() && a->isActive() && b->isActive())
      unions.unite(a->getIslandTag(), b->getIslandTag());
  };
  _held.clear();
  for (const btPersistentManifold* m : _joining) {
    Hold(m->getBody0(), m->getBody1());
    Hold(m->getBody1(), m->getBody0());
    unite(m->getBody0(), m->getBody1());
  }
  for (int i = 0; i < m_constraints.size(); ++i)
    if (m_constraints[i]->isEnabled()) unite(&m_constraints[i]->getRigidBodyA(), &m_constraints[i]->getRigidBodyB());
  islands.storeIslandActivationState(this);
  // A manifold is solved with the island of its body0, or of its body1 when body0 has no
  // island: a held body has none, so its contacts are solved with the awake body's island.
  for (const Held& k : _held) k.body->setIslandTag(-1);
}

void BulletWorld::solveConstraints(btContactSolverInfo& info) {
  for (Held& k : _held) {
    k.invInertia = k.body->getInvInertiaDiagLocal();
    k.body->setMassProps(0, btVector3(0, 0, 0));
  }
  btDiscreteDynamicsWorld::solveConstraints(info);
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
  if (o.getLinearVelocity().length2() + spin * spin < slow2) {
    o.setActivationState(ISLAND_SLEEPING);
    o.setLinearVelocity(btVector3(0, 0, 0));
    o.setAngularVelocity(btVector3(0, 0, 0));
  }
}

// A kinematic body moving into a body drives it and every body touching it, asleep or not,
// through any chain of contacts: that whole group wakes and is solved as before sleeping
// supports existed, so a slow, steady push (a pusher's face) moves a row of coins instead of
// squeezing the first coin onto the next, which a held support would not let go.
void BulletWorld::WakeDriven(btDispatcher& dispatcher, int bodies) {
  const btScalar minApproach = PhysicsUnits::driveSpeed * kScale;
  const int count = dispatcher.getNumManifolds();
  std::vector<const btCollisionObject*> driven;
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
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
        driven.push_back(pushed);
        break;
      }
    }
  }
  if (driven.empty()) return;
  btUnionFind& unions = getSimulationIslandManager()->getUnionFind();
  getSimulationIslandManager()->initUnionFind(bodies);
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* b0 = m->getBody0();
    const btCollisionObject* b1 = m->getBody1();
    if (m->getNumContacts() > 0 && b0->mergesSimulationIslands() && b1->mergesSimulationIslands())
      unions.unite(b0->getIslandTag(), b1->getIslandTag());
  }
  std::vector<char> drivenRoot(static_cast<size_t>(bodies), 0);
  for (const btCollisionObject* o : driven) drivenRoot[static_cast<size_t>(unions.find(o->getIslandTag()))] = 1;
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* o = m_nonStaticRigidBodies[i];
    if (!Asleep(o) || !drivenRoot[static_cast<size_t>(unions.find(o->getIslandTag()))]) continue;
    o->activate(true);
    PhysicsBody& b = *BodyOf(o);
    b.calm = 0;
    b.struck = false;
  }
}

// A body that has stayed in its window for sleepTime (Bullet then marks it as wanting to sleep)
// sleeps on its own, without waiting for its island, once every body it touches has settled too
// (asleep, static, wanting to sleep, or a kinematic body standing still) and it moves slower
// than wakeSpeed. Asleep, it is a fixed support for the awake bodies still touching it. So a heap
// whose edge still slides is asleep but for the sliding coins and the coins they touch.
void BulletWorld::SleepSettled(btDispatcher& dispatcher) {
  const btScalar minApproach = PhysicsUnits::driveSpeed * kScale;
  auto settled = [&](const btCollisionObject* o) {
    if (o->isStaticObject()) return true;
    if (o->isKinematicObject()) {
      const PhysicsBody* k = BodyOf(o);
      return k && k->kinematicVelocity.length2() <= minApproach * minApproach;
    }
    return !o->isActive() || o->getActivationState() == WANTS_DEACTIVATION;
  };
  ++_settlePass;
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    const btCollisionObject* b0 = m->getBody0();
    const btCollisionObject* b1 = m->getBody1();
    if (!b0->hasContactResponse() || !b1->hasContactResponse()) continue;
    if (!settled(b1))
      if (PhysicsBody* b = BodyOf(b0)) b->unsettledAt = _settlePass;
    if (!settled(b0))
      if (PhysicsBody* b = BodyOf(b1)) b->unsettledAt = _settlePass;
  }
  const btScalar slow2 = PhysicsUnits::wakeSpeed * kScale * PhysicsUnits::wakeSpeed * kScale;
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* o = m_nonStaticRigidBodies[i];
    if (o->isStaticOrKinematicObject() || o->getActivationState() != WANTS_DEACTIVATION) continue;
    const PhysicsBody& b = *BodyOf(o);
    if (b.unsettledAt == _settlePass) continue;
    const btScalar spin = o->getAngularVelocity().length() * b.boundRadius;
    if (o->getLinearVelocity().length2() + spin * spin >= slow2) continue;
    o->setActivationState(ISLAND_SLEEPING);
    o->setLinearVelocity(btVector3(0, 0, 0));
    o->setAngularVelocity(btVector3(0, 0, 0));
  }
}

void BulletWorld::Wake(const btCollisionObject* o) {
  o->activate(true);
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
  for (int j = 0; j < m.getNumContacts(); ++j) {
    const btManifoldPoint& p = m.getContactPoint(j);
    const btVector3& at = sleeperIs0 ? p.getPositionWorldOnB() : p.getPositionWorldOnA();
    const btVector3 v = rb->getVelocityInLocalPoint(at - rb->getCenterOfMassPosition());
    // The normal points from body1 to body0.
    const btScalar approach = sleeperIs0 ? v.dot(p.m_normalWorldOnB) : -v.dot(p.m_normalWorldOnB);
    if (v.length2() > wake2 && p.getDistance() <= std::max(approach, btScalar(0)) * h + reach) {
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
