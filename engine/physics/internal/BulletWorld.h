#pragma once
// Internal: the Bullet world the physics module steps, customised for heaps of resting coins.
//
// A substep (Substep) visits the awake bodies, the kinematic ones and the pairs and manifolds
// they are part of, nothing else: sleeping bodies are neither integrated, nor collided, nor
// put into islands, so a table of resting coins costs next to nothing and the cost of a step
// follows the coins that move. In it:
//  - Motion is predicted and integrated for awake bodies; Bullet's swept-sphere contacts are
//    made for the awake bodies that use them.
//  - Pairs with an awake or kinematic body are collided.
//  - Islands (bodies solved together) join awake bodies whose manifolds hold contact points,
//    speculative ones included. A sleeping body joins no island: it is a fixed support for the
//    awake bodies touching it (held with infinite mass through the solve) until a kinematic
//    body touches it or a body moves against it faster than wakeSpeed at a contact reached
//    within the substep (struckWakeSpeed when that body was itself woken so). A body woken so
//    sleeps again on its own once calm for struckSleepTime; any body sleeps on its own once
//    settled for sleepTime among settled neighbours, and an island whose bodies have all
//    settled sleeps.
//  - A kinematic body moving into a body drives it and the bodies lying ahead of it in the
//    direction of the push, through any chain of contacts: they wake.
// PhysicsUnits gives the thresholds and the reasons for them.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/DiscCollisionAlgorithm.h"
#include "engine/physics/internal/BodyLinks.h"

namespace engine {

// What Bullet's world is made of: made before the world and destroyed after it (the disc
// contact registry outlives the dispatcher it is registered with).
struct BulletWorldParts {
  BulletWorldParts();

  std::unique_ptr<btDefaultCollisionConfiguration> _config;
  DiscCollisionAlgorithm::Registry _discs;
  std::unique_ptr<LinkingDispatcher> _dispatcher;
  PairLinks _pairLinks;
  std::unique_ptr<LinkedPairCache> _pairCache;
  std::unique_ptr<btBroadphaseInterface> _broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
};

class BulletWorld : private BulletWorldParts, public btDiscreteDynamicsWorld {
 public:
  // filter decides which pairs of collision objects the broadphase keeps; it must outlive the
  // world.
  explicit BulletWorld(btOverlapFilterCallback& filter);

  btCollisionDispatcher& collisionDispatcher() { return *_dispatcher; }

  // Starts a fixed step: lists the awake and kinematic bodies (one pass over the moving bodies;
  // the substeps go by the list) and notes whether a kinematic body moves fast enough in this
  // step to drive the bodies it touches (else the search for driven contacts is skipped).
  void BeginStep();
  // Starts a substep: the bodies that fell asleep leave the list.
  void StartSubstep();
  // A body woken between StartSubstep and Substep (by a push) joins the list.
  void Woken(btRigidBody* body);
  // The substep of h seconds.
  void Substep(btScalar h);
  // The bodies awake (or kinematic) at some time of the current fixed step, each once.
  const std::vector<btRigidBody*>& StepBodies() const { return _stepBodies; }
  // The bodies awake (or kinematic) during the last substep, and their manifolds, each once.
  const std::vector<btRigidBody*>& SubstepBodies() const { return _active; }
  const std::vector<btPersistentManifold*>& SubstepManifolds() const { return _manifolds; }
  // Brings the bounds of the bodies that moved in the step up to date (for queries).
  void UpdateStepAabbs();

  // A body leaves the lists with the world.
  void removeRigidBody(btRigidBody* body) override;

 private:
  struct Held {
    btRigidBody* body;
    btScalar mass;
    btVector3 invInertia;
  };

  void List(btRigidBody* body);
  void ListManifoldsOf(const btCollisionObject* body);
  void DispatchPairs();
  void Islands(btScalar h);
  void Solve();
  void UpdateActivation(btScalar h);
  void SleepStruck(btRigidBody& o);
  void SleepSettled();
  void WakeDriven();
  void Wake(const btCollisionObject* o);
  void WakeTouched(const btPersistentManifold& m, btScalar h);
  void Hold(const btCollisionObject* sleeper, const btCollisionObject* other);
  bool Listed(const btCollisionObject* o) const;
  int Root(int slot);

  bool _driving = false;
  std::uint64_t _step = 0;  // fixed steps begun
  std::uint64_t _pass = 0;  // substeps begun
  std::vector<btRigidBody*> _stepBodies;
  std::vector<btRigidBody*> _active;  // awake and kinematic bodies of the substep
  std::vector<btRigidBody*> _previous;  // those of the last substep
  std::vector<btRigidBody*> _dynamic;  // the awake ones among them
  std::vector<btPersistentManifold*> _manifolds;  // of the bodies in _active
  std::vector<std::uint64_t> _manifoldSeen;  // by the manifold's index in the dispatcher
  std::vector<Held> _held;  // sleeping bodies touching awake ones in this substep
  std::vector<const btPersistentManifold*> _joining;
  std::vector<btRigidBody*> _swept;  // bodies with swept-sphere contacts this substep
  bool _islandsListing = false;  // bodies listed now bring their manifolds along
  // Islands: a union-find over the places of the awake bodies in _active.
  std::vector<int> _parent;
  std::vector<int> _islandOf;  // by root: index into _islands, or -1
  std::vector<char> _restless;  // by root: a body of the island has not settled
  struct Island {
    std::vector<btCollisionObject*> bodies;
    std::vector<btPersistentManifold*> manifolds;
    std::vector<btTypedConstraint*> constraints;
  };
  std::vector<Island> _islands;
  int _islandCount = 0;
};

}  // namespace engine
