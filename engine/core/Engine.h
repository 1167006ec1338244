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
//  9. LateUpdate, modules' Render, end-of-frame waits, deferred destruction, then the queued
//     requests (a quit or scene loads).
//
// Passes iterate a snapshot in creation order: objects destroyed during a pass are skipped,
// objects added run from the next pass. Destroy marks at once; the object is removed (OnDisable,
// then OnDestroy, children first) at the end of the frame, when Refs to it turn false.
// Scene unload and quit run OnDisable on every enabled component before anything is destroyed.
//
// The engine is in one state at a time (State below). A scene load or a quit asked for while it
// is not idle is queued and runs when the current work ends, so game code called from a walk
// never frees what the walk is visiting.
//
// Main thread only, except PostToMainThread (any thread).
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

namespace internal {
class Scheduler;
class Lifecycle;
class SceneLoader;
struct EngineAccess;
}  // namespace internal

class Engine {
 public:
  enum class UpdateOrder { Creation, Reverse, Shuffled };

  // What the engine is doing. Idle between frames; InFrame during Step, and while game code that
  // the engine calls between frames runs (the pause signal, the Awake or OnEnable of a component
  // added or activated then); Unloading and Loading while a scene load outside a frame takes the
  // old scene down and builds and wakes the new one; Quitting while the quit runs; Quit after it.
  // A load or quit asked for in any state but Idle waits in the queue (a quit first, and loads
  // are dropped once a quit is under way).
  enum class State { Idle, InFrame, Loading, Unloading, Quitting, Quit };

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Instance();
  static Engine* TryInstance();

  State state() const { return _state; }

  // ---------------------------------------------------------------------------------------------
  // [SECTION] Scenes

  Scene& ActiveScene();
  // Objects that survive scene loads (DontDestroyOnLoad).
  Scene& PersistentScene();
  // The active scene, then the persistent one.
  std::vector<Scene*> LoadedScenes() const;
  // Unloads the active scene and builds a new one with builder (inside an ActivationBatch, so
  // every object is created and configured before any Awake). Runs at once when the engine is
  // idle, else when its current work ends.
  void LoadScene(const std::string& name, std::function<void(Scene&)> builder);
  void RegisterScene(const std::string& name, std::function<void(Scene&)> builder);
  void LoadScene(const std::string& name);
  bool IsUnloadingScene() const { return _state == State::Unloading; }

  // ---------------------------------------------------------------------------------------------
  // [SECTION] Frames

  void Step(float dt);
  void RunFrames(int frames, float dt = 1.0f / 60.0f);
  void RunFor(float seconds, float dt = 1.0f / 60.0f);
  int maxFixedStepsPerFrame = 8;

  // ---------------------------------------------------------------------------------------------
  // [SECTION] Quitting

  // Runs OnDisable on every enabled component, then destroys every object. Idempotent. Runs at
  // once when the engine is idle, else when its current work ends (a frame: at its end).
  void Quit();
  // From the moment the quit begins (and after it).
  bool IsQuitting() const { return _state == State::Quitting || _state == State::Quit; }
  bool HasQuit() const { return _state == State::Quit; }

  // ---------------------------------------------------------------------------------------------
  // [SECTION] Application pause

  // Raises OnApplicationPause(paused) on every enabled component active in the hierarchy, in
  // creation order, when the state changes (a repeat of the current state raises nothing).
  void SetApplicationPaused(bool paused);
  bool IsApplicationPaused() const { return _applicationPaused; }

  // ---------------------------------------------------------------------------------------------
  // [SECTION] Modules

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

  // ---------------------------------------------------------------------------------------------
  // [SECTION] Work from other threads

  // Any thread: fn runs on the main thread in the routine phase of the next frame.
  void PostToMainThread(std::function<void()> fn);

  // ---------------------------------------------------------------------------------------------
  // [SECTION] Test hooks

  void SetUpdateOrder(UpdateOrder order, std::uint32_t seed = 0);

 private:
  friend class internal::Scheduler;
  friend class internal::Lifecycle;
  friend class internal::SceneLoader;
  friend struct internal::EngineAccess;

  // Enters state for the game code a walk between frames calls; leaves it (and runs the queue)
  // when it ends. Does nothing when the engine is already busy: the outer work owns the state.
  class Work {
   public:
    Work(Engine& engine, State state);
    ~Work();
    Work(const Work&) = delete;
    Work& operator=(const Work&) = delete;

   private:
    Engine* _owner = nullptr;
  };

  void AddModule(std::type_index type, std::unique_ptr<Module> m);
  std::vector<Module*> ModuleSnapshot() const;
  void RunPosted();
  void LoadNow(const std::string& name, const std::function<void(Scene&)>& builder);
  void QuitNow();
  // The quit or scene loads asked for while the engine was busy; runs when it is idle again.
  void RunQueue();

  std::unique_ptr<internal::Scheduler> _scheduler;
  std::unique_ptr<internal::Lifecycle> _lifecycle;
  std::unique_ptr<internal::SceneLoader> _scenes;

  State _state = State::Idle;
  bool _quitQueued = false;
  std::vector<std::pair<std::string, std::function<void(Scene&)>>> _queuedLoads;

  std::vector<std::unique_ptr<Module>> _modules;
  std::map<std::type_index, Module*> _moduleIndex;

  std::mutex _postMutex;
  std::vector<std::function<void()>> _posted;

  double _fixedAccumulator = 0;
  bool _applicationPaused = false;
  UpdateOrder _order = UpdateOrder::Creation;
  std::uint32_t _orderSeed = 0;
};

// ---------------------------------------------------------------------------------------------
// [SECTION] Free functions in the style of the engine's object API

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
