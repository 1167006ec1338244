#pragma once
// Lifecycle: activation and destruction of components, and the frame passes over them. Internal
// to engine/core: the engine, GameObject, Component, Transform, ActivationBatch and engine tests
// of these internals use it. Main thread only.
//
// The engine keeps every live component in creation order, and per frame pass the components
// that the pass still calls (null once removed, or once found not to override the pass's
// method, so a pass costs nothing for components without it). Removal nulls a slot; the lists
// are compacted at the end of the frame.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace engine::internal {

class Scheduler;

class Lifecycle {
 public:
  Lifecycle(Engine& engine, Scheduler& scheduler) : _engine(engine), _scheduler(scheduler) {}

  // ---------------------------------------------------------------------------------------------
  // [SECTION] Activation

  void OnComponentAttached(Component* c);
  void SetObjectActive(GameObject* go, bool value);
  void SetComponentEnabled(Component* c, bool value);
  void OnParentChanged(GameObject* go, bool wasActive);
  void BeginActivationBatch() { ++_batchDepth; }
  void EndActivationBatch();
  // OnDisable, when OnEnable ran and OnDisable has not since.
  void Deactivate(Component* c);
  // Components attached so far (a walk that calls game code compares it to see whether
  // components were made meanwhile).
  std::uint64_t AttachCount() const { return _attachCount; }
  // Every component with a lifecycle, in creation order; null where one was removed this frame.
  const std::vector<Component*>& Components() const { return _components; }

  // ---------------------------------------------------------------------------------------------
  // [SECTION] Frame passes

  void RunFixedUpdates();
  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void RaiseApplicationPause(bool paused);

  // ---------------------------------------------------------------------------------------------
  // [SECTION] Destruction

  void MarkForDestroy(Object* obj);
  void DestroyAfter(Object* obj, float delay);
  // Removes what was marked during the frame, and what its callbacks mark.
  void ProcessDestroyQueue();
  // Runs OnDestroy on every awoken component of comps (a snapshot), in order.
  void RunOnDestroy(const std::vector<Component*>& comps);
  // Stops the routines and timed calls of components about to be freed, tells every module, and
  // takes them out of the engine's lists.
  void CleanupComponents(const std::vector<Component*>& comps);
  // Queued destructions of the scene's objects, dropped as the scene goes.
  void ForgetQueuedDestructions(const Scene& scene);
  void CompactLists();

  // The object and everything under it, children first.
  static void CollectSubtree(GameObject* go, std::vector<GameObject*>& out);

 private:
  enum Pass { kFixedUpdatePass, kUpdatePass, kLateUpdatePass, kPassCount };
  struct PassList {
    std::vector<Component*> items;
    bool dirty = false;
  };

  void Activate(Component* c);
  void PropagateActivation(GameObject* go, bool active);
  template <class F>
  void RunPass(int pass, const char* what, F&& f);
  void LeavePass(int pass, Component* c);
  // The live components of list in the update order.
  std::vector<Component*> InUpdateOrder(const std::vector<Component*>& list) const;
  void DestroyNow(const std::vector<GameObject*>& objects, const std::vector<Component*>& components);

  Engine& _engine;
  Scheduler& _scheduler;
  // Every component with a lifecycle (not the transforms), in creation order; null once removed.
  std::vector<Component*> _components;
  bool _componentsDirty = false;
  PassList _passes[kPassCount];
  std::vector<Component*> _startQueue;
  std::vector<std::shared_ptr<ObjectControl>> _destroyQueue;
  int _batchDepth = 0;
  std::vector<Component*> _batchComponents;
  std::uint64_t _attachCount = 0;
};

}  // namespace engine::internal
