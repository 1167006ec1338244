#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/DiscCollisionAlgorithm.h"
#include "engine/physics/DiscShape.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

namespace engine {

namespace {

// ---------------------------------------------------------------------------------------------
// [SECTION] Helpers

PhysicsBody* BodyOf(const btCollisionObject* o) { return o ? static_cast<PhysicsBody*>(o->getUserPointer()) : nullptr; }

btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

bool SamePose(const Vector3& p, const Quaternion& q, const Vector3& p2, const Quaternion& q2) {
  return p == p2 && q.x == q2.x && q.y == q2.y && q.z == q2.z && q.w == q2.w;
}

Vector3 Abs(const Vector3& v) { return Vector3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); }

// Nearest rigid body registered with the world on the collider's object or its parents.
Rigidbody* OwnerOf(const Collider* c, bool (*registered)(const Rigidbody*)) {
  for (const Transform* t = c->transform(); t; t = t->parent())
    for (Rigidbody* r : t->gameObject()->GetComponents<Rigidbody>())
      if (registered(r)) return r;
  return nullptr;
}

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

bool Interacts(const PhysicsBody& a, const PhysicsBody& b, const std::uint32_t* masks) {
  if (a.colliders.empty() || b.colliders.empty()) return false;
  if (a.rigidbody && a.rigidbody == b.rigidbody) return false;
  if (((masks[a.layer] >> b.layer) & 1u) == 0) return false;
  using K = PhysicsBody::Kind;
  if (a.kind == K::Dynamic || b.kind == K::Dynamic) return true;
  return (a.kind == K::Trigger && b.kind == K::Kinematic) || (b.kind == K::Trigger && a.kind == K::Kinematic);
}

class LayerFilter : public btOverlapFilterCallback {
 public:
  const std::uint32_t* masks = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const PhysicsBody* a = BodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const PhysicsBody* b = BodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    return a && b && Interacts(*a, *b, masks);
  }
};

// The nearest hit whose collider is on a layer of the mask.
class NearestRay : public btCollisionWorld::RayResultCallback {
 public:
  explicit NearestRay(int mask) : _mask(static_cast<std::uint32_t>(mask)) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const PhysicsBody* b = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!b || b->colliders.empty()) return false;
    if (b->colliders.size() == 1) return b->colliders[0] && OnMask(b->colliders[0]);
    return true;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const PhysicsBody* b = BodyOf(r.m_collisionObject);
    Collider* c = b->ColliderFor(r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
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

// Huge sleeping thresholds: Bullet's own velocity test never resets a body's calm time; the world
// decides it from displacement (see PostStep) and hands it to Bullet before every substep.
constexpr btScalar kNoVelocityTest = btScalar(1e15);

// Bullet's world, predicting the motion of awake bodies only. Bullet clears a sleeping body's
// velocities every step, so its predicted pose is its pose; nothing reads the prediction of a
// sleeping body (integration and continuous collision recompute their own for awake ones).
class Dynamics : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  // Whether a kinematic body moves fast enough in this fixed step to drive the bodies it
  // touches (else the pass looking for driven contacts is skipped).
  bool driving = true;

 protected:
  void predictUnconstraintMotion(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
      body->applyDamping(timeStep);
      body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
  }

  // Bullet's swept-sphere contacts, only for the awake bodies that use them (the world's walk
  // over every body predicted each one's motion once more for nothing: discs have their own).
  void createPredictiveContacts(btScalar timeStep) override {
    releasePredictiveContacts();
    swept.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->getCcdSquareMotionThreshold() > 0 && body->isActive() && !body->isStaticOrKinematicObject())
        swept.push_back(body);
    }
    if (!swept.empty()) createPredictiveContactsInternal(swept.data(), static_cast<int>(swept.size()), timeStep);
  }

  // Islands (bodies solved and put to sleep together) join awake bodies whose manifolds hold
  // contact points, speculative ones included. A sleeping body stays asleep and out of the
  // islands while the bodies touching it move slowly against it: it is a fixed support for
  // them (held with infinite mass through the solve). It wakes when a kinematic body touches it
  // or a body moves against it faster than wakeSpeed at a contact it reaches within the substep,
  // so a coin landing on a resting heap wakes the coins it strikes, not the whole heap.
  void calculateSimulationIslands() override {
    btDispatcher* dispatcher = getDispatcher();
    const int count = dispatcher->getNumManifolds();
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
    if (driving) WakeDriven(*dispatcher, index);
    // Only manifolds joining two bodies that can share an island can hold or unite them.
    joining.clear();
    for (int i = 0; i < count; ++i) {
      const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
      WakeTouched(*m, h);
      if (m->getNumContacts() > 0 && m->getBody0()->mergesSimulationIslands() && m->getBody1()->mergesSimulationIslands())
        joining.push_back(m);
    }

    btSimulationIslandManager& islands = *getSimulationIslandManager();
    islands.initUnionFind(index);
    btUnionFind& unions = islands.getUnionFind();
    auto unite = [&](const btCollisionObject* a, const btCollisionObject* b) {
      if (a && b && a->mergesSimulationIslands() && b->mergesSimulationIslands() && a->isActive() && b->isActive())
        unions.unite(a->getIslandTag(), b->getIslandTag());
    };
    held.clear();
    for (const btPersistentManifold* m : joining) {
      Hold(m->getBody0(), m->getBody1());
      Hold(m->getBody1(), m->getBody0());
      unite(m->getBody0(), m->getBody1());
    }
    for (int i = 0; i < m_constraints.size(); ++i)
      if (m_constraints[i]->isEnabled()) unite(&m_constraints[i]->getRigidBodyA(), &m_constraints[i]->getRigidBodyB());
    islands.storeIslandActivationState(this);
    // A manifold is solved with the island of its body0, or of its body1 when body0 has no
    // island: a held body has none, so its contacts are solved with the awake body's island.
    for (const Held& k : held) k.body->setIslandTag(-1);
  }

  void solveConstraints(btContactSolverInfo& info) override {
    for (Held& k : held) {
      k.invInertia = k.body->getInvInertiaDiagLocal();
      k.body->setMassProps(0, btVector3(0, 0, 0));
    }
    btDiscreteDynamicsWorld::solveConstraints(info);
    for (const Held& k : held) {
      k.body->setMassProps(k.mass, btVector3(1, 1, 1));
      k.body->setInvInertiaDiagLocal(k.invInertia);
      BodyOf(k.body)->held = false;
    }
  }

 private:
  struct Held {
    btRigidBody* body;
    btScalar mass;
    btVector3 invInertia;
  };
  std::vector<Held> held;  // sleeping bodies touching awake ones in this substep
  std::vector<const btPersistentManifold*> joining;
  std::vector<btRigidBody*> swept;  // bodies with swept-sphere contacts this substep

  static bool Asleep(const btCollisionObject* o) { return !o->isStaticOrKinematicObject() && !o->isActive(); }

  // A body woken by a contact sleeps again on its own, without waiting for its island (the coin
  // that struck it, say), once it has been calm for struckSleepTime and moves slower than
  // wakeSpeed. It wakes calm (it did not move while asleep), so one that was not shoved out of
  // its window sleeps again as soon as it is slow.
  void SleepStruck(btRigidBody& o) {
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
  void WakeDriven(btDispatcher& dispatcher, int bodies) {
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

  void Wake(const btCollisionObject* o) {
    o->activate(true);
    // It has not moved while asleep: it keeps its window and may sleep again at once.
    PhysicsBody& b = *BodyOf(o);
    b.calm = PhysicsUnits::sleepTime;
    b.wasAsleep = false;
    b.struck = true;
  }

  void WakeTouched(const btPersistentManifold& m, btScalar h) {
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
    const btScalar wake2 = PhysicsUnits::wakeSpeed * kScale * PhysicsUnits::wakeSpeed * kScale;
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

  void Hold(const btCollisionObject* sleeper, const btCollisionObject* other) {
    if (!Asleep(sleeper) || !other->isActive() || !other->mergesSimulationIslands() || !sleeper->hasContactResponse()) return;
    PhysicsBody& b = *BodyOf(sleeper);
    if (b.held) return;
    b.held = true;
    held.push_back(Held{b.object.get(), static_cast<btScalar>(b.rigidbody->mass()), btVector3(0, 0, 0)});
  }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// [SECTION] State

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btBroadphaseInterface> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<Dynamics> world;
  DiscCollisionAlgorithm::Registry discs;
  LayerFilter filter;

  std::map<int, Collider*> colliders;     // registered (enabled on an active object)
  std::map<int, Rigidbody*> rigidbodies;  // registered
  std::map<int, std::unique_ptr<PhysicsBody>> bodies;
  std::set<int> pendingColliders;  // owner to resolve
  std::set<int> pendingBodies;     // to (re)build
  std::vector<PhysicsBody*> moving;  // dynamic and kinematic, by key
  std::vector<char> activeAtStart;
  bool movingDirty = true;
  bool filterDirty = false;
  bool aabbsStale = false;
  bool closing = false;  // the world is being destroyed

  // Pairs touching after the last substep, sorted by key, with the bodies of their manifold.
  struct Touch {
    PairKey key;
    const PhysicsBody* b0;
    const PhysicsBody* b1;
  };
  std::vector<Touch> touching;
  // Contact tracking looks only at manifolds with a body awake during the substep: the
  // manifolds of sleeping bodies do not change, so their pairs stay as they were. After a body
  // was built, removed or moved while asleep (its manifolds may have gone) it looks at all of
  // them once; entries of removed bodies are only followed after such a full pass dropped them.
  bool trackAll = true;
  std::uint64_t substep = 0;
  std::map<PairKey, PendingContact> began;

  struct Seen {
    PairKey key;
    btScalar distance;
    const btPersistentManifold* manifold;
    PhysicsBody* b0;
    PhysicsBody* b1;
    Collider* c0;
    Collider* c1;
  };
  std::vector<Seen> seen;
  std::vector<Touch> nowTouching;
  bool Tracked(const PhysicsBody* b) const { return b->awakeAt == substep || b->object->isActive(); }

  static bool IsRegistered(const Rigidbody* r) { return r->_registered; }

  // Wakes the sleeping bodies that rest on o (it is about to go or jump), so they fall.
  void WakeResting(const btCollisionObject* o);
  void RemoveObject(PhysicsBody& b);
  void DestroyBody(int key);
  void Detach(Collider* c);
  void ResolvePending();
  void Build(int key);
  void BuildRigidbody(PhysicsBody& b);
  void BuildLone(PhysicsBody& b, Collider* c);
  void Finish(PhysicsBody& b, btScalar mass, const btVector3& inertia, const btTransform& pose,
              const PhysicsMaterial& material);
  void SyncPoses(float dt);
  void Teleport(PhysicsBody& b, const btTransform& pose);
  void RebuildMoving();
  void PreSubstep(int k, int n, btScalar h);
  void TrackContacts();
  void PostStep(float dt);
  void DropPairsOf(int colliderId);
};

PhysicsWorld::Impl::Impl() {
  btDefaultCollisionConstructionInfo info;
  info.m_customCollisionAlgorithmMaxElementSize = static_cast<int>(sizeof(DiscCollisionAlgorithm));
  config = std::make_unique<btDefaultCollisionConfiguration>(info);
  dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
  discs.Register(*dispatcher, *config);
  // Sweep and prune keeps exact bounds (a dynamic tree keeps enlarged ones until a body leaves
  // them, which would hold on to every pair a fast coin's widened bounds ever made).
  const btVector3 extent(PhysicsUnits::worldExtent * kScale, PhysicsUnits::worldExtent * kScale,
                         PhysicsUnits::worldExtent * kScale);
  // Without its ray accelerator (a second, dynamic tree of every object's bounds, updated with
  // every move): rays walk the sorted bounds instead, cheap at the game's few hundred objects.
  broadphase = std::make_unique<bt32BitAxisSweep3>(-extent, extent, PhysicsUnits::maxObjects, nullptr, true);
  broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  world = std::make_unique<Dynamics>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
  world->setForceUpdateAllAabbs(false);
  btContactSolverInfo& si = world->getSolverInfo();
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

PhysicsWorld::Impl::~Impl() {
  closing = true;
  for (auto& [key, b] : bodies) RemoveObject(*b);
  bodies.clear();
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Building

void PhysicsWorld::Impl::WakeResting(const btCollisionObject* o) {
  if (closing) return;
  const btVector3 up = -world->getGravity().normalized();
  for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
    const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0 || (m->getBody0() != o && m->getBody1() != o)) continue;
    const bool oIs0 = m->getBody0() == o;
    const btCollisionObject* other = oIs0 ? m->getBody1() : m->getBody0();
    if (other->isStaticOrKinematicObject() || other->isActive()) continue;
    // The normal points from body1 to body0; the other body rests on o when it points up from o.
    const btVector3& n = m->getContactPoint(0).m_normalWorldOnB;
    if ((oIs0 ? -n : n).dot(up) <= 0) continue;
    other->activate(true);
    // Like a body woken by a contact it may sleep again on its own, once calm for struckSleepTime.
    if (PhysicsBody* ob = BodyOf(other)) {
      ob->calm = 0;
      ob->struck = true;
    }
  }
}

void PhysicsWorld::Impl::RemoveObject(PhysicsBody& b) {
  if (!b.object) return;
  // What rested on it falls.
  WakeResting(b.object.get());
  world->removeRigidBody(b.object.get());
  trackAll = true;
  b.object.reset();
  b.shape.reset();
  b.children.clear();
  b.disc = nullptr;
  movingDirty = true;
}

void PhysicsWorld::Impl::DestroyBody(int key) {
  auto it = bodies.find(key);
  if (it == bodies.end()) return;
  PhysicsBody& b = *it->second;
  RemoveObject(b);
  for (Collider* c : b.colliders)
    if (c && c->_body == &b) c->_body = nullptr;
  if (b.rigidbody && b.rigidbody->_body == &b) b.rigidbody->_body = nullptr;
  bodies.erase(it);
  pendingBodies.erase(key);
  movingDirty = true;
}

// Takes the collider out of the body it belongs to (or was going to join).
void PhysicsWorld::Impl::Detach(Collider* c) {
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
  std::replace(b.colliders.begin(), b.colliders.end(), c, static_cast<Collider*>(nullptr));
  pendingBodies.insert(owner);
}

void PhysicsWorld::Impl::ResolvePending() {
  if (pendingColliders.empty()) return;
  const std::set<int> ids = std::move(pendingColliders);
  pendingColliders.clear();
  for (int id : ids) {
    auto it = colliders.find(id);
    if (it == colliders.end()) continue;
    Collider* c = it->second;
    Rigidbody* rb = OwnerOf(c, &IsRegistered);
    const int key = (rb && !c->isTrigger() && c->CanMove()) ? rb->GetInstanceID() : id;
    if (c->_ownerKey != key) {
      Detach(c);
      c->_ownerKey = key;
      if (key != id) {
        std::vector<int>& members = bodies.at(key)->members;
        members.insert(std::lower_bound(members.begin(), members.end(), id), id);
      }
    }
    pendingBodies.insert(key);
  }
}

void PhysicsWorld::Impl::Build(int key) {
  if (auto r = rigidbodies.find(key); r != rigidbodies.end()) {
    auto& slot = bodies[key];
    if (!slot) slot = std::make_unique<PhysicsBody>();
    slot->key = key;
    BuildRigidbody(*slot);
    return;
  }
  if (auto c = colliders.find(key); c != colliders.end()) {
    auto& slot = bodies[key];
    if (!slot) slot = std::make_unique<PhysicsBody>();
    slot->key = key;
    BuildLone(*slot, c->second);
    return;
  }
  DestroyBody(key);
}

void PhysicsWorld::Impl::BuildRigidbody(PhysicsBody& b) {
  Rigidbody* rb = rigidbodies.at(b.key);
  // A dynamic body rebuilt keeps its motion; otherwise the velocities kept on the component
  // apply (a kinematic body's implied velocity is not carried over).
  btVector3 linear = ToBullet(rb->_velocity) * kScale;
  btVector3 angular = ToBullet(rb->_angularVelocity);
  if (b.object && b.kind == PhysicsBody::Kind::Dynamic) {
    linear = b.object->getLinearVelocity();
    angular = b.object->getAngularVelocity();
  }
  RemoveObject(b);
  b.kind = rb->_isKinematic ? PhysicsBody::Kind::Kinematic : PhysicsBody::Kind::Dynamic;
  b.rigidbody = rb;
  b.lone = nullptr;
  b.colliders.clear();
  for (int id : b.members) b.colliders.push_back(colliders.at(id));

  Transform* t = rb->transform();
  const Vector3 position = t->position();
  const Quaternion rotation = t->rotation();
  b.builtScales.clear();
  if (b.colliders.empty()) {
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
      const Vector3 local = inverse * (ct->TransformPoint(c->center()) - position);
      compound->addChildShape(ToBulletPose(local, inverse * ct->rotation()), child.get());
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
  btRigidBody* o = b.object.get();
  if (dynamic) {
    o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_HAS_FRICTION_ANCHOR);
    o->setLinearVelocity(linear);
    o->setAngularVelocity(angular);
  } else {
    o->setCollisionFlags((o->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                         btCollisionObject::CF_KINEMATIC_OBJECT);
    o->setActivationState(DISABLE_DEACTIVATION);
  }
  rb->_body = &b;
  for (Collider* c : b.colliders) c->_body = &b;
  rb->ApplySettings();
  world->addRigidBody(o, -1, -1);
  if (rb->_sleepRequested) {
    rb->_sleepRequested = false;
    rb->Sleep();
  }
}

void PhysicsWorld::Impl::BuildLone(PhysicsBody& b, Collider* c) {
  RemoveObject(b);
  b.kind = c->isTrigger() ? PhysicsBody::Kind::Trigger : PhysicsBody::Kind::Static;
  b.lone = c;
  b.rigidbody = c->isTrigger() ? OwnerOf(c, &IsRegistered) : nullptr;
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
  world->addRigidBody(o, -1, -1);
}

void PhysicsWorld::Impl::Finish(PhysicsBody& b, btScalar mass, const btVector3& inertia, const btTransform& pose,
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
  b.from = b.to = b.anchor = pose;
  b.kinematicVelocity.setZero();
  b.preVelocity = b.approachVelocity = b.object->getLinearVelocity();
  b.calm = 0;
  b.struck = false;
  b.wasAsleep = false;
  b.writeBack = false;
  movingDirty = true;
}

void PhysicsWorld::Impl::RebuildMoving() {
  moving.clear();
  for (auto& [key, b] : bodies)
    if (b->object && b->IsMoving()) moving.push_back(b.get());
  movingDirty = false;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Synchronising with the Transforms

void PhysicsWorld::Impl::Teleport(PhysicsBody& b, const btTransform& pose) {
  btRigidBody* o = b.object.get();
  WakeResting(o);
  o->setCenterOfMassTransform(pose);
  o->setInterpolationWorldTransform(pose);
  world->updateSingleAabb(o);
  b.anchor = pose;
  b.calm = 0;
  b.struck = false;
  if (b.kind == PhysicsBody::Kind::Dynamic) o->activate(true);
}

void PhysicsWorld::Impl::SyncPoses(float dt) {
  std::vector<int> rebuild;
  for (auto& [key, bp] : bodies) {
    PhysicsBody& b = *bp;
    if (!b.object) continue;
    // Shape scale and layer.
    for (size_t i = 0; i < b.colliders.size() && i < b.builtScales.size(); ++i)
      if (b.colliders[i] && Abs(b.colliders[i]->transform()->lossyScale()) != b.builtScales[i]) {
        rebuild.push_back(key);
        break;
      }
    const GameObject* layerSource = b.lone ? b.lone->gameObject() : b.rigidbody->gameObject();
    if (layerSource->layer() != b.layer) {
      b.layer = layerSource->layer();
      world->refreshBroadphaseProxy(b.object.get());
      trackAll = true;
    }

    switch (b.kind) {
      case PhysicsBody::Kind::Dynamic: {
        Rigidbody* rb = b.rigidbody;
        Transform* t = rb->transform();
        Vector3 p = t->position();
        Quaternion q = t->rotation();
        bool moved = !SamePose(p, q, b.syncedPosition, b.syncedRotation) || rb->_teleport;
        b.syncedPosition = p;
        b.syncedRotation = q;
        b.writeBack = false;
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
        b.from = b.object->getWorldTransform();
        b.to = target;
        if (rb->_teleport) {
          b.from = target;
          b.object->setWorldTransform(target);
          b.object->setInterpolationWorldTransform(target);
          world->updateSingleAabb(b.object.get());
        }
        b.kinematicVelocity = dt > 0 ? (b.to.getOrigin() - b.from.getOrigin()) / dt : btVector3(0, 0, 0);
        rb->_hasMovePosition = rb->_hasMoveRotation = rb->_teleport = false;
        break;
      }
      case PhysicsBody::Kind::Static:
      case PhysicsBody::Kind::Trigger: {
        Transform* t = b.lone->transform();
        const Vector3 p = t->position();
        const Quaternion q = t->rotation();
        if (SamePose(p, q, b.syncedPosition, b.syncedRotation)) break;
        b.syncedPosition = p;
        b.syncedRotation = q;
        const btTransform pose = ToBulletPose(t->TransformPoint(b.lone->center()), q);
        b.object->setWorldTransform(pose);
        b.object->setInterpolationWorldTransform(pose);
        world->updateSingleAabb(b.object.get());
        trackAll = true;
        break;
      }
    }
  }
  for (int key : rebuild) Build(key);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Stepping

void PhysicsWorld::Impl::PreSubstep(int k, int n, btScalar h) {
  for (PhysicsBody* b : moving) {
    btRigidBody* o = b->object.get();
    Rigidbody* rb = b->rigidbody;
    if (b->kind == PhysicsBody::Kind::Kinematic) {
      btTransform pose = b->to;
      if (k < n) {
        const btScalar t = btScalar(k) / btScalar(n);
        pose.setOrigin(b->from.getOrigin().lerp(b->to.getOrigin(), t));
        pose.setRotation(b->from.getRotation().slerp(b->to.getRotation(), t));
      }
      o->setWorldTransform(pose);
      b->awakeAt = substep;
      b->approachVelocity = b->preVelocity;
      b->preVelocity = b->kinematicVelocity;
      continue;
    }
    bool push = false;
    if (k == 1) {
      if (rb->_impulse != Vector3::Zero()) {
        o->applyCentralImpulse(ToBullet(rb->_impulse) * kScale);
        push = true;
      }
      if (rb->_torqueImpulse != Vector3::Zero()) {
        o->applyTorqueImpulse(ToBullet(rb->_torqueImpulse) * (kScale * kScale));
        push = true;
      }
      if (rb->_angularVelocityChange != Vector3::Zero()) {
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
      o->setAngularVelocity(o->getAngularVelocity() + ToBullet(rb->_angularAcceleration) * o->getAngularFactor() * h);
      push = true;
    }
    if (push) b->struck = false;
    if (push && !o->isActive()) {
      o->activate(true);
      b->calm = 0;
    }
    if (o->isActive()) {
      b->awakeAt = substep;
      o->setDeactivationTime(b->calm);
      if (b->disc) {
        const btScalar ahead = h * btScalar(PhysicsUnits::speculativeFactor);
        b->disc->SetSweep(o->getLinearVelocity() * ahead, o->getAngularVelocity().length() * b->boundRadius * ahead);
      }
    }
    // The velocity at the end of the previous substep had nothing stopped it.
    b->approachVelocity = b->preVelocity + o->getGravity() * h;
    b->preVelocity = o->getLinearVelocity();
  }
}

void PhysicsWorld::Impl::TrackContacts() {
  seen.clear();
  const int count = dispatcher->getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    PhysicsBody* b0 = BodyOf(m->getBody0());
    PhysicsBody* b1 = BodyOf(m->getBody1());
    if (!b0 || !b1) continue;
    if (!trackAll && !Tracked(b0) && !Tracked(b1)) continue;
    int best = 0;
    for (int j = 1; j < points; ++j)
      if (m->getContactPoint(j).getDistance() < m->getContactPoint(best).getDistance()) best = j;
    const btManifoldPoint& pt = m->getContactPoint(best);
    Collider* c0 = b0->ColliderFor(pt.m_index0);
    Collider* c1 = b1->ColliderFor(pt.m_index1);
    if (!c0 || !c1) continue;
    const int id0 = c0->GetInstanceID();
    const int id1 = c1->GetInstanceID();
    seen.push_back(Seen{PairKey{std::min(id0, id1), std::max(id0, id1)}, pt.getDistance(), m, b0, b1, c0, c1});
  }
  std::sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) {
    if (a.key != b.key) return a.key < b.key;
    return a.distance < b.distance;
  });
  nowTouching.clear();
  const btScalar touch = PhysicsUnits::touchDistance * kScale;
  const btScalar separate = PhysicsUnits::separateDistance * kScale;
  // Merges the sorted old pairs with the sorted manifolds seen: old pairs of untracked bodies
  // are kept, tracked ones are decided by their manifold (dropped when it has gone).
  size_t old = 0;
  auto keepUntrackedBefore = [&](const PairKey* end) {
    for (; old < touching.size() && (!end || touching[old].key < *end); ++old)
      if (!trackAll && !Tracked(touching[old].b0) && !Tracked(touching[old].b1)) nowTouching.push_back(touching[old]);
  };
  for (size_t i = 0; i < seen.size(); ++i) {
    if (i > 0 && seen[i].key == seen[i - 1].key) continue;  // the nearest manifold of the pair
    const Seen& s = seen[i];
    keepUntrackedBefore(&s.key);
    const bool was = old < touching.size() && touching[old].key == s.key;
    if (was) ++old;
    if (s.distance > (was ? separate : touch)) continue;
    nowTouching.push_back(Touch{s.key, s.b0, s.b1});
    if (was || began.count(s.key)) continue;
    PendingContact pc;
    pc.c0 = s.c0;
    pc.c1 = s.c1;
    pc.trigger = s.b0->kind == PhysicsBody::Kind::Trigger || s.b1->kind == PhysicsBody::Kind::Trigger;
    auto velocityOf = [](const PhysicsBody* b) {
      return b->IsMoving() ? FromBullet(b->approachVelocity) / kScale : Vector3::Zero();
    };
    pc.v0 = velocityOf(s.b0);
    pc.v1 = velocityOf(s.b1);
    for (int j = 0; j < s.manifold->getNumContacts(); ++j) {
      const btManifoldPoint& p = s.manifold->getContactPoint(j);
      if (p.getDistance() > separate) continue;
      if (pc.points.empty()) pc.normalOn1 = FromBullet(p.m_normalWorldOnB);
      pc.points.emplace_back(FromBullet((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * btScalar(0.5)) / kScale,
                             p.getDistance() / kScale);
    }
    began.emplace(s.key, std::move(pc));
  }
  keepUntrackedBefore(nullptr);
  touching.swap(nowTouching);
  trackAll = false;
}

void PhysicsWorld::Impl::PostStep(float dt) {
  const btScalar sleepDistance2 = PhysicsUnits::sleepDistance * kScale * PhysicsUnits::sleepDistance * kScale;
  for (size_t i = 0; i < moving.size(); ++i) {
    PhysicsBody& b = *moving[i];
    btRigidBody* o = b.object.get();
    Rigidbody* rb = b.rigidbody;
    // What was applied for the step is used up (written only where set: most bodies set none).
    for (Vector3* v : {&rb->_force, &rb->_impulse, &rb->_torque, &rb->_torqueImpulse, &rb->_angularAcceleration,
                       &rb->_angularVelocityChange})
      if (*v != Vector3::Zero()) *v = Vector3::Zero();
    if (b.kind == PhysicsBody::Kind::Kinematic) {
      if (b.writeBack) {
        const btTransform& pose = b.object->getWorldTransform();
        rb->transform()->SetPositionAndRotation(FromBullet(pose.getOrigin()) / kScale,
                                                FromBulletRotation(pose.getRotation()));
        b.syncedPosition = rb->transform()->position();
        b.syncedRotation = rb->transform()->rotation();
      }
      continue;
    }
    const bool active = o->isActive();
    if (active || activeAtStart[i] || b.writeBack) {
      const btTransform& pose = o->getWorldTransform();
      Transform* t = rb->transform();
      t->SetPositionAndRotation(FromBullet(pose.getOrigin()) / kScale, FromBulletRotation(pose.getRotation()));
      b.syncedPosition = t->position();
      b.syncedRotation = t->rotation();
    }
    // Sleeping: calm while the body stays near its anchor pose.
    if (!active) {
      b.calm = 0;
      b.wasAsleep = true;
      if (b.disc) b.disc->SetSweep(btVector3(0, 0, 0), 0);
      continue;
    }
    const btTransform& pose = o->getWorldTransform();
    const bool away = (pose.getOrigin() - b.anchor.getOrigin()).length2() > sleepDistance2 ||
                      pose.getRotation().angleShortestPath(b.anchor.getRotation()) > PhysicsUnits::sleepAngle;
    if (b.wasAsleep || away) {
      b.anchor = pose;
      b.calm = 0;
      b.wasAsleep = false;
    } else {
      b.calm += dt;
    }
  }
}

void PhysicsWorld::Impl::DropPairsOf(int colliderId) {
  std::erase_if(touching, [colliderId](const Touch& t) { return t.key.low == colliderId || t.key.high == colliderId; });
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Module

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {
  for (auto& m : _layerMasks) m = 0xFFFFFFFFu;
  _impl->filter.masks = _layerMasks;
  _impl->world->setGravity(ToBullet(_gravity) * kScale);
}

PhysicsWorld::~PhysicsWorld() {
  for (auto& [id, c] : _impl->colliders) {
    c->_body = nullptr;
    c->_registered = false;
  }
  for (auto& [id, r] : _impl->rigidbodies) {
    r->_body = nullptr;
    r->_registered = false;
  }
}

int PhysicsWorld::SubstepCount(float fixedDeltaTime) {
  if (!(fixedDeltaTime > 0)) return 1;
  return std::max(1, static_cast<int>(std::ceil(fixedDeltaTime / PhysicsUnits::maxSubstep - 1e-4f)));
}

void PhysicsWorld::SetGravity(const Vector3& value) {
  _gravity = value;
  _impl->world->setGravity(ToBullet(value) * kScale);
}

static void CheckLayer(int layer) {
  if (layer < 0 || layer > 31) throw ArgumentOutOfRangeError("layer " + std::to_string(layer) + " is outside 0..31");
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  CheckLayer(a);
  CheckLayer(b);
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
  m.ResolvePending();
  if (!m.pendingBodies.empty()) {
    const std::set<int> keys = std::move(m.pendingBodies);
    m.pendingBodies.clear();
    for (int key : keys) m.Build(key);
  }
  m.SyncPoses(Time::fixedDeltaTime());
  if (m.filterDirty) {
    for (auto& [key, b] : m.bodies)
      if (b->object) m.world->refreshBroadphaseProxy(b->object.get());
    m.filterDirty = false;
    m.trackAll = true;
  }
}

void PhysicsWorld::FixedStep() {
  Impl& m = *_impl;
  Sync();
  const float dt = Time::fixedDeltaTime();
  if (!(dt > 0)) return;
  if (m.movingDirty) m.RebuildMoving();
  m.activeAtStart.resize(m.moving.size());
  for (size_t i = 0; i < m.moving.size(); ++i) m.activeAtStart[i] = m.moving[i]->object->isActive();
  const int n = SubstepCount(dt);
  const btScalar h = dt / static_cast<btScalar>(n);
  // No kinematic body moving faster than driveSpeed: no contact can be driven.
  const btScalar minApproach = PhysicsUnits::driveSpeed * kScale;
  m.world->driving = std::any_of(m.moving.begin(), m.moving.end(), [&](const PhysicsBody* b) {
    return b->kind == PhysicsBody::Kind::Kinematic && b->kinematicVelocity.length2() > minApproach * minApproach;
  });
  for (int k = 1; k <= n; ++k) {
    ++m.substep;
    m.PreSubstep(k, n, h);
    m.world->stepSimulation(h, 0, h);
    m.TrackContacts();
  }
  m.PostStep(dt);
  m.aabbsStale = true;
}

void PhysicsWorld::AfterFixedStep() {
  Impl& m = *_impl;
  if (m.began.empty()) return;
  const std::map<PairKey, PendingContact> events = std::move(m.began);
  m.began.clear();
  for (const auto& [key, ev] : events) {
    for (int side = 0; side < 2; ++side) {
      Collider* c0 = ev.c0.Get();
      Collider* c1 = ev.c1.Get();
      if (!c0 || !c1) break;
      // Lower instance id first.
      const bool selfIs0 = (side == 0) == (c0->GetInstanceID() < c1->GetInstanceID());
      Collider* self = selfIs0 ? c0 : c1;
      Collider* other = selfIs0 ? c1 : c0;
      Rigidbody* selfBody = self->attachedRigidbody();
      GameObject* receiver = selfBody ? selfBody->gameObject() : self->gameObject();
      if (receiver->IsMarkedForDestroy() || !receiver->activeInHierarchy()) continue;
      std::vector<Component*> targets;
      for (const auto& comp : receiver->components())
        if (!comp->IsMarkedForDestroy()) targets.push_back(comp.get());
      if (ev.trigger) {
        for (Component* comp : targets) {
          try {
            comp->OnTriggerEnter(*other);
          } catch (...) {
            Log::Error("OnTriggerEnter of " + comp->Describe() + ": " + DescribeException(std::current_exception()));
          }
        }
        continue;
      }
      std::vector<ContactPoint> contacts;
      contacts.reserve(ev.points.size());
      const Vector3 normal = selfIs0 ? ev.normalOn1 : -ev.normalOn1;
      for (const auto& [point, separation] : ev.points)
        contacts.push_back(ContactPoint{point, normal, separation, self, other});
      const Collision collision(other, other->attachedRigidbody(), selfIs0 ? ev.v1 - ev.v0 : ev.v0 - ev.v1,
                                std::move(contacts));
      for (Component* comp : targets) {
        try {
          comp->OnCollisionEnter(collision);
        } catch (...) {
          Log::Error("OnCollisionEnter of " + comp->Describe() + ": " + DescribeException(std::current_exception()));
        }
      }
    }
  }
}

void PhysicsWorld::OnComponentRemoved(Component& component) {
  if (auto* c = dynamic_cast<Collider*>(&component); c && c->_registered) Unregister(c);
  if (auto* r = dynamic_cast<Rigidbody*>(&component); r && r->_registered) Unregister(r);
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  Impl& m = *_impl;
  Sync();
  if (m.aabbsStale) {
    m.world->updateAabbs();
    m.aabbsStale = false;
  }
  float distance = maxDistance;
  if (!(distance <= PhysicsUnits::maxRayDistance)) distance = PhysicsUnits::maxRayDistance;
  if (!(distance > 0)) return false;
  const btVector3 from = ToBullet(ray.origin) * kScale;
  const btVector3 to = ToBullet(ray.origin + ray.direction * distance) * kScale;
  NearestRay result(layerMask);
  m.world->rayTest(from, to, result);
  if (!result.collider) return false;
  btVector3 normal = result.normal.length2() > 0 ? result.normal.normalized() : btVector3(0, 1, 0);
  if (normal.dot(to - from) > 0) normal = -normal;
  const float fraction = result.m_closestHitFraction;
  hit = RaycastHit(ray.origin + ray.direction * (distance * fraction), FromBullet(normal), distance * fraction,
                   result.collider, result.collider->attachedRigidbody());
  return true;
}

int PhysicsWorld::BodyCount() const {
  int n = 0;
  for (const auto& [key, b] : _impl->bodies) n += b->object && b->IsMoving();
  return n;
}

int PhysicsWorld::AwakeBodyCount() const {
  int n = 0;
  for (const auto& [key, b] : _impl->bodies)
    n += b->object && b->kind == PhysicsBody::Kind::Dynamic && b->object->isActive();
  return n;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Registration

void PhysicsWorld::Register(Collider* collider) {
  if (collider->_registered) return;
  collider->_registered = true;
  _impl->colliders[collider->GetInstanceID()] = collider;
  _impl->pendingColliders.insert(collider->GetInstanceID());
}

void PhysicsWorld::Unregister(Collider* collider) {
  if (!collider->_registered) return;
  const int id = collider->GetInstanceID();
  _impl->Detach(collider);
  collider->_registered = false;
  _impl->colliders.erase(id);
  _impl->pendingColliders.erase(id);
  _impl->DropPairsOf(id);
}

void PhysicsWorld::Register(Rigidbody* body) {
  if (body->_registered) return;
  body->_registered = true;
  const int id = body->GetInstanceID();
  _impl->rigidbodies[id] = body;
  auto& slot = _impl->bodies[id];
  slot = std::make_unique<PhysicsBody>();
  slot->key = id;
  slot->rigidbody = body;
  _impl->pendingBodies.insert(id);
  for (Collider* c : body->gameObject()->GetComponentsInChildren<Collider>())
    if (c->_registered) _impl->pendingColliders.insert(c->GetInstanceID());
}

void PhysicsWorld::Unregister(Rigidbody* body) {
  if (!body->_registered) return;
  Impl& m = *_impl;
  const int id = body->GetInstanceID();
  auto it = m.bodies.find(id);
  if (it != m.bodies.end()) {
    PhysicsBody& b = *it->second;
    if (b.object && b.kind == PhysicsBody::Kind::Dynamic) {
      body->_velocity = FromBullet(b.object->getLinearVelocity()) / kScale;
      body->_angularVelocity = FromBullet(b.object->getAngularVelocity());
    }
    for (int member : b.members) {
      auto c = m.colliders.find(member);
      if (c != m.colliders.end()) {
        c->second->_body = nullptr;
        c->second->_ownerKey = 0;
        m.pendingColliders.insert(member);
      }
    }
    b.members.clear();
    b.colliders.clear();
  }
  m.DestroyBody(id);
  body->_registered = false;
  body->_body = nullptr;
  m.rigidbodies.erase(id);
  // Triggers attached to it follow another body (or none) from now on.
  for (auto& [key, b] : m.bodies)
    if (b->kind == PhysicsBody::Kind::Trigger && b->rigidbody == body) {
      b->rigidbody = nullptr;
      m.pendingColliders.insert(key);
    }
}

void PhysicsWorld::ColliderChanged(Collider* collider) {
  if (collider->_registered) _impl->pendingColliders.insert(collider->GetInstanceID());
}

void PhysicsWorld::RigidbodyChanged(Rigidbody* body) {
  if (body->_registered) _impl->pendingBodies.insert(body->GetInstanceID());
}

}  // namespace engine
