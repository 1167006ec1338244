#pragma once
// Collision: what OnCollisionEnter receives when two colliders start touching, seen from the
// receiving object ("this") towards the other one.
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point;
  // Unit normal pointing from the other collider towards this one.
  Vector3 normal;
  // Signed distance of the surfaces (negative when they overlap), metres.
  float separation = 0;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

class Collision {
 public:
  Collision(Collider* other, Rigidbody* otherBody, const Vector3& relativeVelocity,
            std::vector<ContactPoint> contacts);

  // The other collider, its rigid body (or null), and the object that carries the rigid body
  // (else the collider's object) with its transform.
  Collider* collider() const { return _collider; }
  Rigidbody* rigidbody() const { return _rigidbody; }
  GameObject* gameObject() const;
  Transform* transform() const;
  // The other body's velocity minus this one's just before they met (metres per second).
  Vector3 relativeVelocity() const { return _relativeVelocity; }
  int contactCount() const { return static_cast<int>(_contacts.size()); }
  const ContactPoint& GetContact(int index) const;
  const std::vector<ContactPoint>& contacts() const { return _contacts; }

 private:
  Collider* _collider;
  Rigidbody* _rigidbody;
  Vector3 _relativeVelocity;
  std::vector<ContactPoint> _contacts;
};

}  // namespace engine
