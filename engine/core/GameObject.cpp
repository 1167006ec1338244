/*
 * Implements ownership and the cached active state of game objects. One global stamp ties the
 * caches together: HierarchyChanged advances it, and each object or component recomputes on its
 * next read when its own stamp differs. Activation and attachment are handed to the engine's
 * Lifecycle.
 */
#include "engine/core/GameObject.h"

#include "engine/core/internal/EngineAccess.h"
#include "engine/core/internal/SlabHeap.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene, std::unique_ptr<Transform> transform)
    : Object(std::move(name)), _scene(scene) {
  _transform = transform.get();
  _transform->_gameObject = this;
  // Reads the stored name, since the parameter was already moved from.
  _transform->SetName(this->name());
  _components.reserve(2);  // the transform and, most often, one component
  _components.push_back(std::move(transform));
}

void* GameObject::operator new(std::size_t size) { return internal::AllocateObject(size); }
void GameObject::operator delete(void* block, std::size_t size) noexcept { internal::FreeObject(block, size); }

GameObject::~GameObject() {
  // Components go first (last added first), the transform last.
  while (_components.size() > 1) _components.pop_back();
  // Must precede clear, which frees the transform.
  _transform->Detach();
  _components.clear();
}

void GameObject::RefreshActiveInHierarchy() const {
  const Transform* parent = _transform->parent();
  // The parent refreshes itself through the same call, so a stale chain is resolved from the top
  // down.
  _activeInHierarchy = _activeSelf && (!parent || parent->gameObject()->activeInHierarchy());
  _hierarchyStamp = s_hierarchyStamp;
}

void GameObject::SetActive(bool value) {
  if (_activeSelf == value) return;
  if (Engine* e = Engine::TryInstance()) {
    internal::EngineAccess::LifecycleOf(*e).SetObjectActive(this, value);
  } else {
    _activeSelf = value;
    HierarchyChanged();
  }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Set before Lifecycle hears of the component, whose active state is read through _gameObject.
  raw->_gameObject = this;
  _components.push_back(std::move(component));
  internal::RunningLifecycle().OnComponentAttached(raw);
}

bool Component::RefreshActiveInHierarchy() const {
  _activeInHierarchy = _gameObject->activeInHierarchy();
  _activeStamp = GameObject::HierarchyStamp();
  return _activeInHierarchy;
}

}  // namespace engine
