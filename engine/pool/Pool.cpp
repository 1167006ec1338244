/*
 * Take serves both kinds of Spawn: it reuses the instance despawned last or instantiates a new
 * one, marks it spawned and notifies its IPoolable components. Despawn reverses this, and the
 * PooledObject mark decides whether an object is destroyed, ignored or put back. The lists in
 * PoolModule hold Refs that can go empty when a scene destroys its objects, so they are pruned
 * before an instance is taken or counted.
 */
#include "engine/pool/Pool.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/pool/IPoolable.h"
#include "engine/pool/PoolModule.h"
#include "engine/pool/PooledObject.h"

namespace engine {
namespace {

// This name lets an immediate Despawn cancel the timed call made by a delayed one.
constexpr const char* kDespawnCall = "Pool.Despawn";

PoolModule& M() { return Engine::Instance().GetModule<PoolModule>(); }

// Objects marked for destroy go too, although their Ref is not empty yet. The order is kept, so
// the back stays the one despawned last.
void Prune(std::vector<Ref<GameObject>>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<GameObject>& r) { return !r || r->IsMarkedForDestroy(); }),
             list.end());
}

template <class Fn>
void ForEachPoolable(GameObject& go, const char* what, Fn fn) {
  for (IPoolable* p : go.GetComponentsInChildren<IPoolable>()) {
    // IPoolable is not a Component, so a cross-cast is needed to reach Describe; if it fails, the
    // log text is just the callback's name.
    auto* component = dynamic_cast<Component*>(p);
    CatchAndLog([&] { return component ? component->Describe() + " " + what : std::string(what); }, [&] { fn(*p); });
  }
}

}  // namespace

GameObject* Pool::Take(Prefab& prefab, Transform* parent, const Vector3* position, const Quaternion* rotation) {
  // A std::map keeps this reference valid even if code run by Instantiate spawns another template
  // and so adds an entry.
  PoolModule::Entry& entry = M().templates[prefab.GetInstanceID()];
  Prune(entry.inactive);
  GameObject* go = nullptr;
  if (!entry.inactive.empty()) {
    go = entry.inactive.back().Get();
    // Popped before any callback runs, so a nested Spawn cannot receive the same object.
    entry.inactive.pop_back();
    Transform* t = go->transform();
    t->SetParent(parent, false);
    // Clears what the last use left behind. A given world pose comes afterwards, since it depends
    // on the new parent.
    t->SetLocalPosition(prefab.templatePosition());
    t->SetLocalRotation(prefab.templateRotation());
    t->SetLocalScale(prefab.templateScale());
    if (position && rotation) t->SetPositionAndRotation(*position, *rotation);
    // Set before activation, so code run by SetActive already sees the instance as spawned.
    go->GetComponent<PooledObject>()->spawned = true;
    go->SetActive(true);
  } else {
    go = position && rotation ? prefab.Instantiate(*position, *rotation, parent) : prefab.Instantiate(parent);
    auto* mark = go->AddComponent<PooledObject>();
    mark->prefabId = prefab.GetInstanceID();
    mark->spawned = true;
    // Pruned whenever the list grows, so Refs to destroyed instances do not pile up.
    Prune(entry.all);
    entry.all.emplace_back(go);
  }
  ForEachPoolable(*go, "OnSpawn", [](IPoolable& p) { p.OnSpawn(); });
  return go;
}

GameObject* Pool::Spawn(Prefab& prefab, Transform* parent) { return Take(prefab, parent, nullptr, nullptr); }

GameObject* Pool::Spawn(Prefab& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
  return Take(prefab, parent, &position, &rotation);
}

void Pool::Despawn(GameObject* instance) {
  if (!instance || instance->IsMarkedForDestroy()) return;
  auto* mark = instance->GetComponent<PooledObject>();
  if (!mark) {
    Log::Warning("Pool: '" + instance->name() + "' was not made by the pool; destroying it");
    Destroy(instance);
    return;
  }
  // Without this check a second call would list the instance twice, and two Spawns could share it.
  if (!mark->spawned) return;
  // A delayed despawn left pending would otherwise fire during the instance's next use.
  mark->CancelInvoke(kDespawnCall);
  // Cleared before the callbacks, so a Despawn called from OnDespawn returns at the check above.
  mark->spawned = false;
  ForEachPoolable(*instance, "OnDespawn", [](IPoolable& p) { p.OnDespawn(); });
  // A despawn callback may have destroyed the object or despawned it again.
  if (instance->IsMarkedForDestroy() || mark->spawned) return;
  instance->SetActive(false);
  M().templates[mark->prefabId].inactive.emplace_back(instance);
}

void Pool::Despawn(GameObject* instance, float delay) {
  if (delay <= 0.0f) {
    Despawn(instance);
    return;
  }
  if (!instance || instance->IsMarkedForDestroy()) return;
  auto* mark = instance->GetComponent<PooledObject>();
  if (!mark) {
    Log::Warning("Pool: '" + instance->name() + "' was not made by the pool; destroying it");
    Destroy(instance, delay);
    return;
  }
  if (!mark->spawned) return;
  const Ref<GameObject> target(instance);
  mark->Invoke(kDespawnCall, delay, [target] {
    if (target) Despawn(target.Get());
  });
}

bool Pool::IsSpawned(const GameObject* instance) {
  if (!instance) return false;
  const auto* mark = instance->GetComponent<PooledObject>();
  return mark && mark->spawned;
}

int Pool::CountInactive(const Prefab& prefab) {
  auto& templates = M().templates;
  // find, unlike operator[], adds no entry for a template that was never spawned.
  const auto it = templates.find(prefab.GetInstanceID());
  if (it == templates.end()) return 0;
  Prune(it->second.inactive);
  return static_cast<int>(it->second.inactive.size());
}

int Pool::CountAll(const Prefab& prefab) {
  auto& templates = M().templates;
  const auto it = templates.find(prefab.GetInstanceID());
  if (it == templates.end()) return 0;
  Prune(it->second.all);
  return static_cast<int>(it->second.all.size());
}

}  // namespace engine
