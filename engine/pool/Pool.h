#pragma once
// Pool: reuses instances of object templates (Prefab) instead of building and destroying them.
//
// Spawn hands out an instance of the template: a pooled (despawned) one when there is one,
// else a new one built by the template (see Prefab::Instantiate, so fields are set before
// Awake). The instance is put under parent (the scene root when none), placed, turned and
// scaled as the template's root (or at the given world position and rotation, with the
// template's scale), activated, and then every IPoolable component on it gets OnSpawn.
//
// Despawn gives every IPoolable component OnDespawn, deactivates the instance and keeps it for
// the next Spawn of its template; it takes effect at once (a pending delayed despawn of the
// instance is cancelled). With a delay it happens after that many seconds of scaled game time,
// in the timed-call phase. Despawning an instance already in the pool does nothing; despawning
// an object the pool did not make destroys it (with a warning). Instances destroyed with their
// scene simply leave the pool. One pool per engine.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Pool {
 public:
  static GameObject* Spawn(Prefab& prefab, Transform* parent = nullptr);
  static GameObject* Spawn(Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                           Transform* parent = nullptr);
  // Throws MissingReferenceError when prefab is unset.
  static GameObject* Spawn(const Ref<Prefab>& prefab, Transform* parent = nullptr) { return Spawn(*prefab, parent); }
  static GameObject* Spawn(const Ref<Prefab>& prefab, const Vector3& position, const Quaternion& rotation,
                           Transform* parent = nullptr) {
    return Spawn(*prefab, position, rotation, parent);
  }

  static void Despawn(GameObject* instance);
  static void Despawn(GameObject* instance, float delay);

  // True for an instance the pool made that is out of the pool now.
  static bool IsSpawned(const GameObject* instance);
  // Pooled (despawned, still existing) instances of the template.
  static int CountInactive(const Prefab& prefab);
  // Every existing instance the pool made of the template, in or out of the pool.
  static int CountAll(const Prefab& prefab);

 private:
  static GameObject* Take(Prefab& prefab, Transform* parent, const Vector3* position, const Quaternion* rotation);
};

}  // namespace engine
