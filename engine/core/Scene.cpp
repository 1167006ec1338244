/*
 * Creates, lists and looks up a scene's game objects through one owning vector kept in creation
 * order.
 */
#include "engine/core/Scene.h"

namespace engine {

Scene::~Scene() {
  // Children before parents so that no transform outlives its parent's bookkeeping.
  while (!_objects.empty()) _objects.pop_back();
}

GameObject* Scene::Create(std::string name, std::unique_ptr<Transform> transform, Transform* parent) {
  auto go = std::make_unique<GameObject>(std::move(name), this, std::move(transform));
  // Taken before the move, which leaves go null.
  GameObject* raw = go.get();
  _objects.push_back(std::move(go));
  // False keeps the fresh local values, so the object is placed relative to its parent.
  if (parent) raw->transform()->SetParent(parent, false);
  return raw;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (const auto& go : _objects)
    if (!go->transform()->parent()) out.push_back(go.get());
  return out;
}

// Objects marked for destruction stay in the list until removed, so they are skipped here, unlike
// in GetRootGameObjects.
GameObject* Scene::Find(const std::string& name) const {
  for (const auto& go : _objects)
    if (go->name() == name && go->activeInHierarchy() && !go->IsMarkedForDestroy()) return go.get();
  return nullptr;
}

}  // namespace engine
