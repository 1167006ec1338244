#pragma once
// GameObject: a named scene object owning its components, always with a Transform first.
// Created through Scene::CreateGameObject. Active state follows the usual rules: an object is
// active in the hierarchy when it and all its parents are active.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/ActivationBatch.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
namespace internal {
class Lifecycle;
class SceneLoader;
}  // namespace internal

class GameObject : public Object {
 public:
  GameObject(std::string name, Scene* scene, std::unique_ptr<Transform> transform);
  ~GameObject() override;
  // Game objects live in the engine's object heap, in creation order (see Component).
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;

  Transform* transform() const { return _transform; }
  Scene* scene() const { return _scene; }

  bool activeSelf() const { return _activeSelf; }
  // Active itself and all its parents. Cached: every activation change and reparenting
  // anywhere invalidates all caches, each object then computes its value once from its
  // parent's (itself cached).
  bool activeInHierarchy() const {
    if (_hierarchyStamp != s_hierarchyStamp) RefreshActiveInHierarchy();
    return _activeInHierarchy;
  }
  void SetActive(bool value);
  // Invalidates every cached activeInHierarchy (an object's activeSelf or a parent changed).
  static void HierarchyChanged() { ++s_hierarchyStamp; }
  // Changes with every such invalidation: a cache of activeInHierarchy taken at one stamp is
  // valid while the stamp stays.
  static std::uint64_t HierarchyStamp() { return s_hierarchyStamp; }

  int layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }
  const std::string& tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return _tag == tag; }

  bool IsMarkedForDestroy() const { return _destroyMarked; }

  // Adds a component; runs its Awake and OnEnable at once when the object is active (unless an
  // ActivationBatch is open, which defers them to its end).
  template <class T, class... A>
    requires std::is_constructible_v<T, A...>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // Adds a component and runs init on it before its Awake and OnEnable, as a scene file sets
  // fields before anything wakes. Components that init adds wait for its end too.
  template <class T, class Init>
    requires(std::is_invocable_v<Init&, T&> && !std::is_constructible_v<T, Init>)
  T* AddComponent(Init&& init) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    ActivationBatch batch;
    T* raw = AddComponent<T>();
    init(*raw);
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsMarkedForDestroy()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsMarkedForDestroy()) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object, then its parents.
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

 private:
  friend class internal::Lifecycle;
  friend class internal::SceneLoader;
  friend class Scene;
  friend class Transform;
  void Attach(std::unique_ptr<Component> component);
  void RefreshActiveInHierarchy() const;

  inline static std::uint64_t s_hierarchyStamp = 1;
  mutable std::uint64_t _hierarchyStamp = 0;
  mutable bool _activeInHierarchy = false;

  Scene* _scene;
  Transform* _transform = nullptr;
  std::vector<std::unique_ptr<Component>> _components;
  bool _activeSelf = true;
  bool _destroyMarked = false;
  int _layer = 0;
  std::string _tag = "Untagged";
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (int i = 0; i < _transform->childCount(); ++i)
    if (T* t = _transform->GetChild(i)->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (int i = 0; i < _transform->childCount(); ++i)
    for (T* t : _transform->GetChild(i)->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = _transform; t; t = t->parent())
    if (T* c = t->gameObject()->GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return _gameObject->GetComponentInParent<T>();
}

inline bool Component::isActiveAndEnabled() const {
  if (!_enabled || _destroyMarked || !_gameObject) return false;
  if (_activeStamp == GameObject::HierarchyStamp()) return _activeInHierarchy;
  return RefreshActiveInHierarchy();
}

}  // namespace engine
