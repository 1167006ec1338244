#pragma once
// Internal: the bridge from the physics components to Bullet bodies.
//
// Colliders and rigid bodies register while enabled on an active object. Each collision object
// is built from a rigid body with its member colliders (the colliders on its object and on
// children without a nearer rigid body of their own), or from a lone collider (static, or a
// trigger following the body it is attached to), keyed by the instance id of its owner and
// built in key order. Before each step and query (Sync): owners are resolved, pending bodies
// built, shapes whose scale or layer changed rebuilt, bodies whose Transform code moved
// teleported, and kinematic bodies given the pose to travel to during the step.
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/physics/PhysicsBody.h"

namespace engine {

class BulletWorld;
class Collider;
class ContactTracker;
struct PhysicsMaterial;
class Rigidbody;

struct BodyBridge {
  BodyBridge(BulletWorld& world, ContactTracker& contacts);
  // Takes every body out of the world (nothing is woken) and lets go of the components.
  ~BodyBridge();

  void Register(Collider* collider);
  void Unregister(Collider* collider);
  void Register(Rigidbody* body);
  void Unregister(Rigidbody* body);
  void ColliderChanged(Collider* collider);
  void RigidbodyChanged(Rigidbody* body);
  // Builds what is pending and takes in Transform moves and kinematic targets; dt is the fixed
  // step the kinematic bodies travel in.
  void Sync(float dt);
  // Every collision object asks the broadphase's filter again (the layer matrix changed).
  void RefreshFilter();
  // Bodies given forces, torques or impulses for the next fixed step (Rigidbody::AddForce and
  // AddTorque), each once, until ClearPushed at the end of the step.
  void Pushed(PhysicsBody* body);
  const std::vector<PhysicsBody*>& PushedBodies() const { return _pushed; }
  void ClearPushed();
  // The body was moved through its Rigidbody (MovePosition, MoveRotation) for the next step.
  void Moved(PhysicsBody* body);

  BulletWorld& world;
  ContactTracker& contacts;

  std::map<int, Collider*> colliders;     // registered (enabled on an active object)
  std::map<int, Rigidbody*> rigidbodies;  // registered
  std::map<int, std::unique_ptr<PhysicsBody>> bodies;

 private:
  // Nearest rigid body registered with the world on the collider's object or its parents.
  static Rigidbody* OwnerOf(const Collider* c);
  // Wakes the sleeping bodies that rest on o (it is about to go or jump), so they fall.
  void WakeResting(const btCollisionObject* o);
  void RemoveObject(PhysicsBody& b);
  bool Reshape(PhysicsBody& b);
  static bool Unchanged(const PhysicsBody& b);
  PhysicsBody& Entry(int key);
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

  std::set<int> _pendingColliders;  // owner to resolve
  std::set<int> _pendingBodies;     // to (re)build
  std::vector<PhysicsBody*> _pushed;
  std::vector<PhysicsBody*> _entries;  // every entry of bodies, in no order
  bool _closing = false;  // the world is being destroyed
};

}  // namespace engine
