/*
 * Stores one side's view of a contact and resolves the other object on demand from the stored
 * pointers, which are not owned.
 */
#include "engine/physics/Collision.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collision::Collision(Collider* other, Rigidbody* otherBody, const Vector3& relativeVelocity,
                     std::vector<ContactPoint> contacts)
    : _collider(other), _rigidbody(otherBody), _relativeVelocity(relativeVelocity), _contacts(std::move(contacts)) {}

GameObject* Collision::gameObject() const {
  // Without a rigid body the collider is dereferenced, so it must not be null.
  return _rigidbody ? _rigidbody->gameObject() : _collider->gameObject();
}

Transform* Collision::transform() const { return gameObject()->transform(); }

const ContactPoint& Collision::GetContact(int index) const {
  // Negative indices must be rejected before the cast, which would wrap them to huge values.
  if (index < 0 || index >= contactCount())
    throw ArgumentOutOfRangeError("contact " + std::to_string(index) + " of " + std::to_string(contactCount()));
  return _contacts[static_cast<size_t>(index)];
}

}  // namespace engine
