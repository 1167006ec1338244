/*
 * Forwards each static call to the active engine's PhysicsWorld, looked up anew every time, which
 * does the layer checks, unit conversion and Transform syncing; no state is kept here.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

PhysicsWorld& World() { return Engine::Instance().GetModule<PhysicsWorld>(); }

}  // namespace

// A miss leaves hit unwritten; either way, pending collider and Transform changes are applied to
// the world first.
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  return World().Raycast(ray, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
  return World().Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

Vector3 Physics::gravity() { return World().gravity(); }

void Physics::SetGravity(const Vector3& value) { World().SetGravity(value); }

// The layer masks change at once, but pairs that already overlap are filtered again only at the
// next fixed step or raycast.
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { World().IgnoreLayerCollision(a, b, ignore); }

bool Physics::GetIgnoreLayerCollision(int a, int b) { return World().GetIgnoreLayerCollision(a, b); }

}  // namespace engine
