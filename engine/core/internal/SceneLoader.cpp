#include "engine/core/internal/SceneLoader.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/internal/Lifecycle.h"
#include "engine/core/internal/ReadAhead.h"

namespace engine::internal {

namespace {

// Frees the objects in creation order, reading ahead each object, then its transform and its
// components.
void FreeObjects(std::vector<std::unique_ptr<GameObject>>& objects) {
  const std::size_t n = objects.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kReadAhead < n) ReadAhead<sizeof(GameObject)>(objects[i + kReadAhead].get());
    if (i + kReadAhead / 2 < n) {
      const GameObject& ahead = *objects[i + kReadAhead / 2];
      ReadAhead<sizeof(Transform)>(ahead.transform());
      for (const auto& c : ahead.components()) ReadAhead<sizeof(Component)>(c.get());
    }
    objects[i].reset();
  }
  objects.clear();
}

}  // namespace

SceneLoader::SceneLoader(Lifecycle& lifecycle)
    : _lifecycle(lifecycle),
      _active(std::make_unique<Scene>("Untitled")),
      _persistent(std::make_unique<Scene>("DontDestroyOnLoad")) {
  _persistent->_persistent = true;
}

std::vector<Scene*> SceneLoader::LoadedScenes() const { return {_active.get(), _persistent.get()}; }

void SceneLoader::Register(const std::string& name, std::function<void(Scene&)> builder) {
  _registered[name] = std::move(builder);
}

const std::function<void(Scene&)>* SceneLoader::Registered(const std::string& name) const {
  auto it = _registered.find(name);
  if (it == _registered.end()) {
    Log::Error("Scene '" + name + "' is not registered");
    return nullptr;
  }
  return &it->second;
}

void SceneLoader::Build(const std::string& name, const std::function<void(Scene&)>& builder) {
  _active = std::make_unique<Scene>(name);
  _lifecycle.BeginActivationBatch();
  try {
    if (builder) builder(*_active);
  } catch (...) {
    Log::Error("Building scene '" + name + "': " + DescribeException(std::current_exception()));
  }
  _lifecycle.EndActivationBatch();
}

// The engine's list of components is in creation order and dense, and each component knows whether
// its object is in the persistent scene, so the walk reads neither the objects nor their lists of
// components (the transforms, which have no lifecycle, are not in it).
void SceneLoader::CollectComponents(const std::vector<Scene*>& scenes) {
  bool active = false;
  bool persistent = false;
  for (const Scene* s : scenes) (s->_persistent ? persistent : active) = true;
  _walk.clear();
  const std::vector<Component*>& all = _lifecycle.Components();
  const std::size_t n = all.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kReadAheadLight < n && all[i + kReadAheadLight]) ReadAhead<sizeof(Component)>(all[i + kReadAheadLight]);
    Component* c = all[i];
    if (c && (c->_persistent ? persistent : active)) _walk.push_back(c);
  }
}

void SceneLoader::DisableAll(const std::vector<Scene*>& scenes) {
  // Each round walks a snapshot; components made by the round's OnDisables get a round of their
  // own. A component is visited once per call (marked with the call's stamp, so no flag needs
  // clearing after), even when an OnDisable enables it again.
  const std::uint32_t stamp = ++_disableStamp;
  for (;;) {
    const std::uint64_t attached = _lifecycle.AttachCount();
    CollectComponents(scenes);
    const std::size_t n = _walk.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (i + kReadAheadLight < n) ReadAhead<sizeof(Component)>(_walk[i + kReadAheadLight]);
      Component* c = _walk[i];
      if (c->_disableStamp == stamp) continue;
      c->_disableStamp = stamp;
      _lifecycle.Deactivate(c);
    }
    if (_lifecycle.AttachCount() == attached) return;
  }
}

void SceneLoader::Unload(Scene& scene) {
  const std::uint64_t movesBefore = _moves;
  DisableAll({&scene});
  // The last OnDisable round made no component, so its snapshot still lists every component of
  // the scene, unless an object left it meanwhile (one walk of the scene less).
  if (_moves != movesBefore) CollectComponents({&scene});
  const std::uint64_t attached = _lifecycle.AttachCount();
  const std::uint64_t moves = _moves;
  _lifecycle.RunOnDestroy(_walk);
  // Components the OnDestroys added go with their objects; objects they moved away live on.
  if (_lifecycle.AttachCount() != attached || _moves != moves) CollectComponents({&scene});
  _lifecycle.CleanupComponents(_walk);
  _walk.clear();
  _lifecycle.ForgetQueuedDestructions(scene);
  FreeObjects(scene._objects);
  _lifecycle.CompactLists();
}

void SceneLoader::MoveToPersistent(GameObject* go) {
  Transform* root = go->transform()->root();
  std::vector<GameObject*> subtree;
  Lifecycle::CollectSubtree(root->gameObject(), subtree);
  for (GameObject* g : subtree) {
    Scene* from = g->_scene;
    if (from == _persistent.get()) continue;
    auto& objs = from->_objects;
    auto it = std::find_if(objs.begin(), objs.end(), [g](const auto& p) { return p.get() == g; });
    if (it == objs.end()) continue;
    ++_moves;
    for (const auto& c : g->components()) c->_persistent = true;
    _persistent->_objects.push_back(std::move(*it));
    objs.erase(it);
    g->_scene = _persistent.get();
  }
}

}  // namespace engine::internal
