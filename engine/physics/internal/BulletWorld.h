#pragma once
// Internal: the Bullet world the physics module steps, customised for heaps of resting coins.
//
//  - Motion is predicted for awake bodies only, and Bullet's swept-sphere contacts are made only
//    for the awake bodies that use them.
//  - Islands (bodies solved and put to sleep together) join awake bodies whose manifolds hold
//    contact points, speculative ones included. A sleeping body joins no island: it is a fixed
//    support for the awake bodies touching it (held with infinite mass through the solve) until
//    a kinematic body touches it or a body moves against it faster than wakeSpeed at a contact
//    reached within the substep (struckWakeSpeed when that body was itself woken so). A body
//    woken so sleeps again on its own once calm for struckSleepTime; any body sleeps on its own
//    once settled for sleepTime among settled neighbours.
//  - A kinematic body moving into a body drives it and every body joined to it through contacts.
// PhysicsUnits gives the thresholds and the reasons for them.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/DiscCollisionAlgorithm.h"

namespace engine {

// What Bullet's world is made of: made before the world and destroyed after it (the disc
// contact registry outlives the dispatcher it is registered with).
struct BulletWorldParts {
  BulletWorldParts();

  std::unique_ptr<btDefaultCollisionConfiguration> _config;
  DiscCollisionAlgorithm::Registry _discs;
  std::unique_ptr<btCollisionDispatcher> _dispatcher;
  std::unique_ptr<btBroadphaseInterface> _broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
};

class BulletWorld : private BulletWorldParts, public btDiscreteDynamicsWorld {
 public:
  // filter decides which pairs of collision objects the broadphase keeps; it must outlive the
  // world.
  explicit BulletWorld(btOverlapFilterCallback& filter);

  btCollisionDispatcher& collisionDispatcher() { return *_dispatcher; }

  // Whether a kinematic body moves fast enough in this fixed step to drive the bodies it
  // touches (else the pass looking for driven contacts is skipped).
  bool driving = true;

 protected:
  void predictUnconstraintMotion(btScalar timeStep) override;
  void createPredictiveContacts(btScalar timeStep) override;
  void calculateSimulationIslands() override;
  void solveConstraints(btContactSolverInfo& info) override;

 private:
  struct Held {
    btRigidBody* body;
    btScalar mass;
    btVector3 invInertia;
  };

  void SleepStruck(btRigidBody& o);
  void SleepSettled(btDispatcher& dispatcher);
  void WakeDriven(btDispatcher& dispatcher, int bodies);
  void Wake(const btCollisionObject* o);
  void WakeTouched(const btPersistentManifold& m, btScalar h);
  void Hold(const btCollisionObject* sleeper, const btCollisionObject* other);

  std::vector<Held> _held;  // sleeping bodies touching awake ones in this substep
  std::vector<const btPersistentManifold*> _joining;
  std::vector<btRigidBody*> _swept;  // bodies with swept-sphere contacts this substep
  std::uint64_t _settlePass = 0;     // stamp of the bodies touching one that has not settled
};

}  // namespace engine
