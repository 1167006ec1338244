#pragma once
// PhysicsWorld: the engine module that owns the Bullet world (Engine::GetModule<PhysicsWorld>()).
//
// Each engine fixed step (FixedStep):
//  1. Sync: colliders and rigid bodies enabled since the last step are built (in instance id
//     order), changed shapes rebuilt, bodies whose Transform code moved are teleported, kinematic
//     bodies take their target pose (MovePosition, else their Transform).
//  2. Substeps (PhysicsUnits::maxSubstep): forces, kinematic motion, Bullet's step, then contact
//     tracking: a collider pair begins touching when its closest points come within
//     PhysicsUnits::touchDistance and ends beyond separateDistance.
//  3. Dynamic bodies write their pose to their Transform; sleeping is decided.
// AfterFixedStep delivers the pairs that began touching during the step, once each, sorted by
// (lower collider instance id, higher id): OnCollisionEnter (or OnTriggerEnter when either
// collider is a trigger) to every component of the receiving object of each side (the object of
// the collider's rigid body, else the collider's own), lower id side first.
//
// Filtering: two colliders interact when the layer matrix lets their layers collide and at least
// one of them is on a dynamic body (or one is a trigger and the other on a kinematic body). The
// layer of a rigid body's compound is the layer of the body's object; raycasts test each
// collider's own layer.
//
// Determinism: a fresh world given the same calls produces the same results; everything that
// affects order (building, stepping, contact delivery) goes by instance id.
//
// Parts (engine/physics/internal): BodyBridge builds and keeps the bodies of the components,
// BulletWorld is the customised Bullet world they are stepped in (islands, sleeping supports,
// wake rules), ContactTracker decides which pairs touch and delivers the contacts that began.
#include <cstdint>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;
struct BodyBridge;
struct PhysicsBody;

class PhysicsWorld : public Module {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  void FixedStep() override;
  void AfterFixedStep() override;
  void OnComponentRemoved(Component& component) override;

  Vector3 gravity() const { return _gravity; }
  void SetGravity(const Vector3& value);
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask);

  // The running engine's world, or null when there is no engine or it has made no world (the
  // components leave a world only if there is one).
  static PhysicsWorld* Existing();

  // Substeps per fixed step of fixedDeltaTime seconds.
  static int SubstepCount(float fixedDeltaTime);

  // -----------------------------------------------------------------------------------------------
  // [SECTION] Statistics (tests, benchmarks)
  int BodyCount() const;
  int AwakeBodyCount() const;

  // -----------------------------------------------------------------------------------------------
  // [SECTION] Used by the components: the bridge they register with and tell of their changes
  BodyBridge& bodies();
  // Builds what is pending and takes in Transform moves (run before each step and query).
  void Sync();

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
  Vector3 _gravity{0.0f, -9.81f, 0.0f};
  std::uint32_t _layerMasks[32];
};

}  // namespace engine
