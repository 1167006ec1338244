#pragma once
// RaycastHit: the nearest collider a ray met.
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

class RaycastHit {
 public:
  RaycastHit() = default;
  RaycastHit(const Vector3& point, const Vector3& normal, float distance, Collider* collider, Rigidbody* rigidbody)
      : _point(point), _normal(normal), _distance(distance), _collider(collider), _rigidbody(rigidbody) {}

  Vector3 point() const { return _point; }
  // Unit surface normal at the point, facing the ray's origin side.
  Vector3 normal() const { return _normal; }
  // From the ray's origin to the point, metres.
  float distance() const { return _distance; }
  Collider* collider() const { return _collider; }
  Rigidbody* rigidbody() const { return _rigidbody; }
  // The rigid body's transform when the collider has one, else the collider's own.
  Transform* transform() const;

 private:
  Vector3 _point;
  Vector3 _normal;
  float _distance = 0;
  Collider* _collider = nullptr;
  Rigidbody* _rigidbody = nullptr;
};

}  // namespace engine
