#pragma once
// Collider: the base of every collision shape component.
//
// A collider takes part in the physics world while it is enabled on an object active in the
// hierarchy (it is added at OnEnable, removed at OnDisable and when destroyed). Its shape follows
// the object's lossy scale. Colliders on the object of a Rigidbody or on its children move with
// that body as one compound; the others are static (moving their Transform teleports them).
// A trigger collider has no physical response; it reports OnTriggerEnter to the components of
// both objects when another collider starts overlapping it. Changes to the shape (size, centre,
// trigger flag, material) take effect at the next physics step or query.
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsMaterial.h"

class btCollisionShape;

namespace engine {

class Rigidbody;
struct PhysicsBody;

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool value);
  // Offset of the shape from the object's origin, in the object's local space.
  Vector3 center() const { return _center; }
  void SetCenter(const Vector3& value);
  const PhysicsMaterial& material() const { return _material; }
  void SetMaterial(const PhysicsMaterial& value);
  // The enabled Rigidbody on this object or its nearest parent that has one, or null.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

  // -----------------------------------------------------------------------------------------------
  // [SECTION] Used by the physics world
  // The Bullet shape in Bullet units, for the object's absolute lossy scale, centred on the
  // collider's own origin (center is applied by the world).
  virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const = 0;
  // False for shapes that are always static (meshes, planes): they never join a rigid body.
  virtual bool CanMove() const { return true; }

 protected:
  // Tells the world that the shape must be rebuilt.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend struct BodyBridge;
  bool _isTrigger = false;
  Vector3 _center;
  PhysicsMaterial _material;
  // Set by the world.
  PhysicsBody* _body = nullptr;
  int _ownerKey = 0;  // key of the body it belongs to (its rigid body's id, or its own)
  bool _registered = false;
};

}  // namespace engine
