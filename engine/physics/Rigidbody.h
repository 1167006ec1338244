#pragma once
// Rigidbody: makes its object (with the colliders on it and on its children) a simulated body.
//
// Dynamic bodies fall, collide and write their pose to the Transform after every fixed step;
// moving the Transform from code teleports them (velocity kept). Kinematic bodies are moved by
// their Transform or by MovePosition/MoveRotation: each fixed step they travel to the new pose
// in even substeps, with the matching velocity, so they push dynamic bodies; they never sleep.
// The body exists while the component is enabled on an active object. Until the world has built
// it (at the next step or query), settings and velocities are kept on the component.
//
// Units: metres, seconds, kilograms, radians per second. The centre of mass is the object's
// origin; inertia comes from the colliders (for several colliders, from their bounding box).
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct PhysicsBody;

enum class ForceMode {
  Force,          // newtons, applied over the next fixed step
  Acceleration,   // metres per second squared over the next fixed step, whatever the mass
  Impulse,        // newton seconds, at the start of the next fixed step
  VelocityChange  // metres per second, at the start of the next fixed step, whatever the mass
};

enum class CollisionDetectionMode {
  Discrete,
  // The body sweeps a sphere along each substep's motion and stops at what it would pass
  // through. A body whose only collider is a coin-like cylinder uses no sweep: in every mode its
  // speculative contacts stop it at boxes, planes and other coins (thin meshes, spheres and
  // capsules are not covered for it).
  Continuous,
  ContinuousDynamic,
  ContinuousSpeculative
};

// Axes (world space) along or about which the body may not move.
enum class RigidbodyConstraints : unsigned {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = FreezePosition | FreezeRotation
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) == static_cast<unsigned>(flag);
}

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  // -----------------------------------------------------------------------------------------------
  // [SECTION] Motion
  // A kinematic body reports (and keeps for when it turns dynamic) the velocity last set.
  Vector3 velocity() const;
  void SetVelocity(const Vector3& value);
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& value);
  // The body's pose: the simulated one, or the Transform's when code has moved it since.
  Vector3 position() const;
  Quaternion rotation() const;
  // Teleport (kinematic bodies too: no pushing on the way).
  void SetPosition(const Vector3& value);
  void SetRotation(const Quaternion& value);
  // Kinematic: the pose to travel to during the next fixed step. Dynamic: a teleport at the
  // next fixed step.
  void MovePosition(const Vector3& value);
  void MoveRotation(const Quaternion& value);
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // Sleep stops the body until something touches it or WakeUp; velocities become zero.
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  // -----------------------------------------------------------------------------------------------
  // [SECTION] Settings
  float mass() const { return _mass; }
  // Clamped to at least 1e-7.
  void SetMass(float value);
  // Linear and angular drag: over a fixed step dt the velocities are divided by 1 + drag x dt.
  float drag() const { return _drag; }
  void SetDrag(float value);
  float angularDrag() const { return _angularDrag; }
  void SetAngularDrag(float value);
  bool useGravity() const { return _useGravity; }
  void SetUseGravity(bool value);
  bool isKinematic() const { return _isKinematic; }
  void SetIsKinematic(bool value);
  CollisionDetectionMode collisionDetectionMode() const { return _collisionDetectionMode; }
  void SetCollisionDetectionMode(CollisionDetectionMode value);
  RigidbodyConstraints constraints() const { return _constraints; }
  void SetConstraints(RigidbodyConstraints value);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct BodyBridge;
  // Pushes mass, drag, gravity, constraints and detection mode to the built body.
  void ApplySettings();
  // Tells the world of forces for the next step (a body not built yet is asked when built).
  void Pushed();

  float _mass = 1.0f;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;
  bool _useGravity = true;
  bool _isKinematic = false;
  CollisionDetectionMode _collisionDetectionMode = CollisionDetectionMode::Discrete;
  RigidbodyConstraints _constraints = RigidbodyConstraints::None;

  // Velocities while the body is not built.
  Vector3 _velocity;
  Vector3 _angularVelocity;
  // Applied during the next fixed step (game units).
  Vector3 _force;
  Vector3 _impulse;
  Vector3 _torque;
  Vector3 _torqueImpulse;
  Vector3 _angularAcceleration;
  Vector3 _angularVelocityChange;
  bool _hasMovePosition = false;
  bool _hasMoveRotation = false;
  bool _teleport = false;
  bool _sleepRequested = false;
  Vector3 _movePosition;
  Quaternion _moveRotation;

  PhysicsBody* _body = nullptr;
  bool _registered = false;
};

}  // namespace engine
