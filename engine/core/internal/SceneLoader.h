#pragma once
// SceneLoader: the active and the persistent scene, registered scene builders, and the work of a
// scene load and of the quit (every OnDisable, then every OnDestroy, then the objects go).
// Internal to engine/core: the engine and engine tests of these internals use it. Main thread
// only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine::internal {

class Lifecycle;

class SceneLoader {
 public:
  explicit SceneLoader(Lifecycle& lifecycle);

  Scene& active() { return *_active; }
  Scene& persistent() { return *_persistent; }
  std::vector<Scene*> LoadedScenes() const;

  void Register(const std::string& name, std::function<void(Scene&)> builder);
  // The builder registered under name, or null (logged) when there is none.
  const std::function<void(Scene&)>* Registered(const std::string& name) const;

  // Makes a new active scene and builds it inside one activation batch.
  void Build(const std::string& name, const std::function<void(Scene&)>& builder);
  // OnDisable on every enabled component of the scenes (and on those made meanwhile), before
  // anything is destroyed.
  void DisableAll(const std::vector<Scene*>& scenes);
  // DisableAll, then OnDestroy of every awoken component, then the scene's objects are freed.
  void Unload(Scene& scene);
  // Moves the object's root, with its whole hierarchy, into the persistent scene.
  void MoveToPersistent(GameObject* go);

 private:
  // Puts every component of the scenes but the transforms in _walk, in creation order.
  void CollectComponents(const std::vector<Scene*>& scenes);

  Lifecycle& _lifecycle;
  std::unique_ptr<Scene> _active;
  std::unique_ptr<Scene> _persistent;
  std::map<std::string, std::function<void(Scene&)>> _registered;
  // The components of the scene being unloaded (kept between loads, so a teardown allocates no
  // list of its own).
  std::vector<Component*> _walk;
  std::uint32_t _disableStamp = 0;
  std::uint64_t _moves = 0;  // objects moved to the persistent scene so far
};

}  // namespace engine::internal
