#pragma once
// Engine: the main loop, the scenes and the lifecycle.
//
// One frame, Engine::Step(dt), runs these phases in order:
//  1. Clock (Time).
//  2. Fixed steps while the accumulator holds one (at most maxFixedStepsPerFrame): resume
//     "next physics step" waits, FixedUpdate, modules' FixedStep (physics), AfterFixedStep
//     (contact delivery).
//  3. Modules' Input (input snapshot, UI pointer dispatch).
//  4. Start of components not yet started.
//  5. Timed calls that are due (Component::Invoke, Destroy with a delay).
//  6. Update.
//  7. Main-thread posts, then routines and tasks whose wait is over (waits begun this frame
//     wait for a later one).
//  8. Modules' Animate (tweens, then animation players).
//  9. LateUpdate, modules' Render, end-of-frame waits, deferred destruction, queued scene loads.
//
// Passes iterate a snapshot in creation order: objects destroyed during a pass are skipped,
// objects added run from the next pass. Destroy marks at once; the object is removed (OnDisable,
// then OnDestroy, children first) at the end of the frame, when Refs to it turn false.
// Scene unload and quit run OnDisable on every enabled component before anything is destroyed.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/ActivationBatch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Module.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

class Engine {
 public:
  enum class UpdateOrder { Creation, Reverse, Shuffled };

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Instance();
  static Engine* TryInstance();

  // --- scenes
  Scene& ActiveScene() { return *_active; }
  // Objects that survive scene loads (DontDestroyOnLoad).
  Scene& PersistentScene() { return *_persistent; }
  // Unloads the active scene and builds a new one with builder (inside an ActivationBatch, so
  // every object is created and configured before any Awake). Inside a frame the load is queued
  // to the end of the frame.
  void LoadScene(const std::string& name, std::function<void(Scene&)> builder);
  void RegisterScene(const std::string& name, std::function<void(Scene&)> builder);
  void LoadScene(const std::string& name);
  bool IsUnloadingScene() const { return _unloading; }

  // --- frames
  void Step(float dt);
  void RunFrames(int frames, float dt = 1.0f / 60.0f);
  void RunFor(float seconds, float dt = 1.0f / 60.0f);
  bool InFrame() const { return _inFrame; }
  int maxFixedStepsPerFrame = 8;

  // --- quitting
  // Runs OnDisable on every enabled component, then destroys every object. Idempotent. Inside a
  // frame the quit is deferred to the end of that frame.
  void Quit();
  // The same as Quit (kept for callers that name the deferral).
  void RequestQuit();
  bool IsQuitting() const { return _quitting; }
  bool HasQuit() const { return _quit; }

  // --- application pause
  // Raises OnApplicationPause(paused) on every enabled component active in the hierarchy, in
  // creation order, when the state changes (a repeat of the current state raises nothing).
  void SetApplicationPaused(bool paused);
  bool IsApplicationPaused() const { return _applicationPaused; }

  // --- modules
  template <class M>
  M& GetModule() {
    auto it = _moduleIndex.find(std::type_index(typeid(M)));
    if (it != _moduleIndex.end()) return static_cast<M&>(*it->second);
    auto m = std::make_unique<M>();
    M& ref = *m;
    AddModule(std::type_index(typeid(M)), std::move(m));
    return ref;
  }
  template <class M>
  M* FindModule() {
    auto it = _moduleIndex.find(std::type_index(typeid(M)));
    return it == _moduleIndex.end() ? nullptr : static_cast<M*>(it->second);
  }

  // --- work from other threads, run on the main thread in the routine phase
  void PostToMainThread(std::function<void()> fn);

  // --- test hooks
  void SetUpdateOrder(UpdateOrder order, std::uint32_t seed = 0);

  // --- used by GameObject, Component and the free functions below
  void OnComponentAttached(Component* c);
  void SetObjectActive(GameObject* go, bool value);
  void SetComponentEnabled(Component* c, bool value);
  void OnParentChanged(GameObject* go, bool wasActive);
  void MarkForDestroy(Object* obj);
  void DestroyAfter(Object* obj, float delay);
  void MoveToPersistent(GameObject* go);
  RoutineHandle StartRoutine(Component* owner, Routine routine);
  void StopRoutine(Component* owner, RoutineHandle h);
  void StopAllRoutines(Component* owner);
  void AddTimedCall(Component* owner, const std::string& name, float delay, float rate, std::function<void()> fn);
  void CancelTimedCalls(Component* owner, const std::string* name);
  bool HasTimedCall(const Component* owner, const std::string* name) const;
  void ScheduleWait(std::coroutine_handle<> h, std::uint64_t routineId, WaitRequest request);
  void BeginActivationBatch();
  void EndActivationBatch();
  std::vector<Scene*> LoadedScenes() const;

 private:
  // Defined in engine/core/internal/EngineRecords.h.
  struct RoutineRecord;
  struct WaitEntry;
  struct TimedCall;
  struct OwnerIndexes;  // routines and timed calls by owner

  void AddModule(std::type_index type, std::unique_ptr<Module> m);
  std::vector<Module*> ModuleSnapshot() const;
  void Activate(Component* c);
  void Deactivate(Component* c);
  void PropagateActivation(GameObject* go, bool active);
  std::vector<Component*> Snapshot();
  // The live components of list in the update order.
  std::vector<Component*> Ordered(const std::vector<Component*>& list) const;
  // The frame passes that call one overridable method of every component.
  enum Pass { kFixedUpdatePass, kUpdatePass, kLateUpdatePass, kPassCount };
  template <class F>
  void RunPass(int pass, const char* what, F&& f);
  void LeavePass(int pass, Component* c);
  void RunStarts();
  void RunTimedCalls();
  void CancelTimedCall(TimedCall& call);
  void RunWaits(WaitKind phaseKind);
  bool IsDue(const WaitEntry& w, WaitKind phaseKind) const;
  // Stops the routines and timed calls of components about to be freed, tells every module,
  // and takes them out of the engine's lists (linear in the number of components).
  void CleanupComponents(const std::vector<Component*>& comps);
  void ResumeRoutine(RoutineRecord& r);
  void FinishRoutine(std::uint64_t id);
  void ProcessDestroyQueue();
  void DestroyNow(std::vector<GameObject*> objects, std::vector<Component*> components);
  void UnloadScene(Scene& scene);
  void BuildScene(const std::string& name, const std::function<void(Scene&)>& builder);
  void CompactComponentList();
  // The quit or scene loads asked for during a frame (or a pass counted as one).
  void RunQueuedRequests();

  std::unique_ptr<Scene> _active;
  std::unique_ptr<Scene> _persistent;
  std::map<std::string, std::function<void(Scene&)>> _registeredScenes;
  std::vector<std::pair<std::string, std::function<void(Scene&)>>> _queuedLoads;

  std::vector<Component*> _components;  // creation order; null once removed
  bool _componentsDirty = false;
  // Per frame pass, the components it still calls, in creation order: null once removed, or once
  // found not to override the pass's method, so a pass costs nothing for components without it.
  struct PassList {
    std::vector<Component*> items;
    bool dirty = false;
  };
  PassList _passes[kPassCount];
  std::vector<Component*> _startQueue;
  std::vector<std::shared_ptr<ObjectControl>> _destroyQueue;
  std::uint64_t _fixedStepCount = 0;

  std::map<std::uint64_t, std::unique_ptr<RoutineRecord>> _routines;
  std::vector<std::unique_ptr<WaitEntry>> _waits;
  std::vector<std::unique_ptr<TimedCall>> _timedCalls;
  std::uint64_t _timedCallSeq = 0;
  std::unique_ptr<OwnerIndexes> _byOwner;

  std::vector<std::unique_ptr<Module>> _modules;
  std::map<std::type_index, Module*> _moduleIndex;

  std::mutex _postMutex;
  std::vector<std::function<void()>> _posted;

  int _batchDepth = 0;
  std::vector<Component*> _batchComponents;

  double _fixedAccumulator = 0;
  bool _inFrame = false;
  bool _unloading = false;
  bool _quitting = false;
  bool _quit = false;
  bool _quitRequested = false;
  bool _applicationPaused = false;
  UpdateOrder _order = UpdateOrder::Creation;
  std::uint32_t _orderSeed = 0;
};

// --- free functions in the style of the engine's object API

// Marks a game object (with its children) or a component for removal at the end of the frame.
void Destroy(Object* obj);
void Destroy(Object* obj, float delay);
template <class T>
void Destroy(const Ref<T>& ref) {
  if (T* p = ref.Get()) Destroy(static_cast<Object*>(p));
}
void DontDestroyOnLoad(GameObject* go);

// First component of type T on an object active in the hierarchy, searching the active scene
// then the persistent one, in creation order. Objects marked for destruction are skipped.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  for (Scene* s : Engine::Instance().LoadedScenes())
    for (const auto& go : s->objects()) {
      if (go->IsMarkedForDestroy()) continue;
      if (!includeInactive && !go->activeInHierarchy()) continue;
      if (T* t = go->GetComponent<T>()) return t;
    }
  return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (Scene* s : Engine::Instance().LoadedScenes())
    for (const auto& go : s->objects()) {
      if (go->IsMarkedForDestroy()) continue;
      if (!includeInactive && !go->activeInHierarchy()) continue;
      for (T* t : go->GetComponents<T>()) out.push_back(t);
    }
  return out;
}

}  // namespace engine
