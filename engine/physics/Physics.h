#pragma once
// Physics: queries and settings of the active engine's physics world (PhysicsWorld module).
#include <limits>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Physics {
 public:
  // Layer masks: bit n stands for layer n (GameObject::layer(), 0..31).
  static constexpr int AllLayers = -1;
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;

  // The nearest collider (triggers included) on a layer of layerMask that the ray meets within
  // maxDistance (an infinite distance is cut at PhysicsUnits::maxRayDistance). Rays starting
  // inside a shape do not hit it. Colliders added or moved since the last step are seen.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                      int layerMask = DefaultRaycastLayers);
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = DefaultRaycastLayers);

  // Metres per second squared; (0, -9.81, 0) in a new engine.
  static Vector3 gravity();
  static void SetGravity(const Vector3& value);

  // Whether colliders on layers a and b collide (symmetric; all pairs do in a new engine).
  // Throws ArgumentOutOfRangeError for a layer outside 0..31.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
};

}  // namespace engine
