#pragma once
// Scene: owns its game objects, in creation order.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

namespace internal {
class Lifecycle;
class SceneLoader;
}  // namespace internal

class Scene {
 public:
  explicit Scene(std::string name) : _name(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return _name; }

  // Creates a game object (active) under parent, or at the root. TransformT may be a subclass
  // of Transform (RectTransform for UI objects).
  template <class TransformT = Transform>
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr) {
    static_assert(std::is_base_of_v<Transform, TransformT>);
    return Create(std::move(name), std::make_unique<TransformT>(), parent);
  }

  // Every object in creation order (including ones marked for destruction).
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return _objects; }
  std::vector<GameObject*> GetRootGameObjects() const;
  // First object with this name that is active in the hierarchy.
  GameObject* Find(const std::string& name) const;

 private:
  friend class internal::Lifecycle;
  friend class internal::SceneLoader;
  GameObject* Create(std::string name, std::unique_ptr<Transform> transform, Transform* parent);

  std::string _name;
  std::vector<std::unique_ptr<GameObject>> _objects;
  bool _persistent = false;  // the scene of the objects that survive loads
};

}  // namespace engine
