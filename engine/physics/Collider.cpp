/*
 * Ties a collider to the physics world: enabling registers it with the world's bodies, disabling
 * or destruction takes it out, and setters that really change a value report it through
 * ShapeChanged.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BodyBridge.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
  // Destroyed while still registered, the collider must leave the world here, or its pointer would
  // dangle there.
  if (_registered)
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->bodies().Unregister(this);
}

void Collider::SetIsTrigger(bool value) {
  if (_isTrigger == value) return;
  _isTrigger = value;
  ShapeChanged();
}

void Collider::SetCenter(const Vector3& value) {
  if (_center == value) return;
  _center = value;
  ShapeChanged();
}

void Collider::SetMaterial(const PhysicsMaterial& value) {
  if (_material == value) return;
  _material = value;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
  // A disabled Rigidbody does not end the walk: with one here and an enabled one two parents up,
  // the latter is returned.
  for (const Transform* t = transform(); t; t = t->parent())
    for (Rigidbody* r : t->gameObject()->GetComponents<Rigidbody>())
      if (r->isActiveAndEnabled()) return r;
  return nullptr;
}

void Collider::OnEnable() { Engine::Instance().GetModule<PhysicsWorld>().bodies().Register(this); }

void Collider::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->bodies().Unregister(this);
}

void Collider::ShapeChanged() {
  // While unregistered, a setter only stores its value.
  if (!_registered) return;
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->bodies().ColliderChanged(this);
}

}  // namespace engine
