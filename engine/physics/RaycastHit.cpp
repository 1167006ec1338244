/*
 * Resolves a hit to a Transform, which is null for a default-constructed hit.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Transform* RaycastHit::transform() const {
  if (_rigidbody) return _rigidbody->transform();
  return _collider ? _collider->transform() : nullptr;
}

}  // namespace engine
