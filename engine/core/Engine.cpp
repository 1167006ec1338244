/*
 * Drives component lifecycles, routines, timed calls and scenes through Step, which runs a frame's
 * phases in a fixed order. Removing a component nulls its slots in the main list and the pass
 * lists, and CompactComponentList closes the gaps later, so a pass under way keeps its indexes.
 * Destruction, scene loads and quitting asked for inside a frame wait until its end, because the
 * passes hold raw component pointers. Lifecycle callbacks run inside error boundaries, so one that
 * throws is logged and the others still run. Except for the locked list of posts, the state here
 * has no lock and belongs to the main thread.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <random>
#include <set>
#include <type_traits>
#include <unordered_set>

#include "engine/core/Application.h"
#include "engine/core/Assert.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/internal/EngineRecords.h"

namespace engine {

namespace {

// Returned by reference so that the constructor can fill the slot and the destructor can empty it.
Engine*& CurrentEngine() {
  static Engine* current = nullptr;
  return current;
}

constexpr double kTimeEpsilon = 1e-6;

// Runs a component callback through the error boundary; the origin names the callback and the
// component, built only when it throws.
template <class F>
void Guarded(const Component* c, const char* what, F&& f) {
  CatchAndLog([c, what] { return std::string(what) + " of " + c->Describe(); }, std::forward<F>(f));
}

// Gives a subtree in post-order: for A with child B, whose child is C, the result is C, B, A.
// Destruction relies on this to run callbacks on children before their parents.
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
  // Children first.
  const auto children = go->transform()->children();
  for (Transform* child : children) CollectSubtree(child->gameObject(), out);
  out.push_back(go);
}

}  // namespace

// The check for another engine comes before the clock, the quit handler or the slot is touched, so
// a refused second engine leaves the first one working.
Engine::Engine() : _byOwner(std::make_unique<OwnerIndexes>()) {
  PLOVINAR_ASSERT(!CurrentEngine(), "only one Engine may exist at a time");
  if (CurrentEngine()) throw std::logic_error("only one Engine may exist at a time");
  CurrentEngine() = this;
  Time::Reset();
  _active = std::make_unique<Scene>("Untitled");
  _persistent = std::make_unique<Scene>("DontDestroyOnLoad");
  Application::SetQuitting(false);
  Application::SetQuitHandler([this] { RequestQuit(); });
}

// Tears down in dependency order: callbacks first, then suspended coroutine frames, then modules,
// and the current-engine slot last, so that code run on the way can still reach Instance().
Engine::~Engine() {
  Quit();
  // Frames still suspended: tasks waiting on the loop and routines of destroyed owners.
  auto waits = std::move(_waits);
  // A routine's wait is skipped here because its frame is destroyed through its record below;
  // destroying a frame twice is undefined behaviour. Id 0 marks a task's wait.
  for (auto& w : waits)
    if (!w->consumed && w->routineId == 0 && w->handle) w->handle.destroy();
  auto routines = std::move(_routines);
  // Cleared before the frames go, so a StopAllRoutines call from a destructor of a frame's local
  // finds nothing to stop.
  _byOwner->routines.Clear();
  for (auto& [id, r] : routines)
    if (r->handle) r->handle.destroy();
  while (!_modules.empty()) _modules.pop_back();
  // The modules were freed from the back, highest Order first, and the index still holds raw
  // pointers to them.
  _moduleIndex.clear();
  Time::Reset();
  Application::SetQuitHandler(nullptr);
  Application::SetQuitting(false);
  CurrentEngine() = nullptr;
}

Engine& Engine::Instance() {
  Engine* e = CurrentEngine();
  PLOVINAR_ASSERT(e, "no Engine exists");
  if (!e) throw std::logic_error("no Engine exists");
  return *e;
}

// Null when no engine exists. Destroy and SetEnabled use it so that they can be called then
// without throwing.
Engine* Engine::TryInstance() { return CurrentEngine(); }

std::vector<Scene*> Engine::LoadedScenes() const {
  std::vector<Scene*> out;
  if (_active) out.push_back(_active.get());
  if (_persistent) out.push_back(_persistent.get());
  return out;
}

// Modules may be made (GetModule) inside a module hook; a pass runs over the modules that
// existed when it began, so the list can grow safely.
std::vector<Module*> Engine::ModuleSnapshot() const {
  std::vector<Module*> out;
  out.reserve(_modules.size());
  for (const auto& m : _modules) out.push_back(m.get());
  return out;
}

// Keeps the list sorted by Order. upper_bound places a new module after its equals: adding a 10 to
// 0, 10, 20 puts it between the old 10 and the 20, so ties run in creation order.
void Engine::AddModule(std::type_index type, std::unique_ptr<Module> m) {
  Module* raw = m.get();
  _moduleIndex[type] = raw;
  auto pos = std::upper_bound(_modules.begin(), _modules.end(), raw->Order(),
                              [](int order, const std::unique_ptr<Module>& x) { return order < x->Order(); });
  _modules.insert(pos, std::move(m));
}

// Applies from the next pass on. The lists themselves stay in creation order, as other orders are
// made on a copy.
void Engine::SetUpdateOrder(UpdateOrder order, std::uint32_t seed) {
  _order = order;
  _orderSeed = seed;
}

void Engine::PostToMainThread(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(_postMutex);
  _posted.push_back(std::move(fn));
}

// ---------------------------------------------------------------------------------------------
// Scenes

void Engine::RegisterScene(const std::string& name, std::function<void(Scene&)> builder) {
  // Registering a name again replaces its builder.
  _registeredScenes[name] = std::move(builder);
}

void Engine::LoadScene(const std::string& name) {
  auto it = _registeredScenes.find(name);
  if (it == _registeredScenes.end()) {
    Log::Error("Scene '" + name + "' is not registered");
    return;
  }
  // The builder is copied into the parameter, so it may register its own name anew while it runs.
  LoadScene(name, it->second);
}

void Engine::LoadScene(const std::string& name, std::function<void(Scene&)> builder) {
  // Unloading at once would free components that the current pass still points to, so the load
  // waits for the frame to end.
  if (_inFrame) {
    _queuedLoads.emplace_back(name, std::move(builder));
    return;
  }
  BuildScene(name, builder);
}

// Unloads the old active scene before the new one is made, then builds inside a batch so that
// Awake sees fields the builder has set. What a throwing builder made before it failed stays in
// the scene.
void Engine::BuildScene(const std::string& name, const std::function<void(Scene&)>& builder) {
  if (_active) UnloadScene(*_active);
  _active = std::make_unique<Scene>(name);
  BeginActivationBatch();
  try {
    if (builder) builder(*_active);
  } catch (...) {
    Log::Error("Building scene '" + name + "': " + DescribeException(std::current_exception()));
  }
  // Reached after a failure too; otherwise the batch depth would stay raised and components made
  // later would stay pending.
  EndActivationBatch();
}

// Works in rounds over the whole scene: OnDisable, OnDestroy, cleanup, then freeing. A callback
// can therefore still reach other objects of the scene.
void Engine::UnloadScene(Scene& scene) {
  _unloading = true;
  // Every OnDisable before anything is destroyed; repeat for components made meanwhile. Visited
  // components are flagged (a set would cost a node per component); the flags are cleared
  // after, as an object moved to another scene by an OnDisable lives on.
  std::vector<Component*> visited;
  // If the first round disables A and B, and B's OnDisable adds C, the second round handles C and
  // the third finds nothing and ends the loop.
  for (bool again = true; again;) {
    again = false;
    std::vector<Component*> comps;
    for (const auto& go : scene.objects())
      for (const auto& c : go->components())
        if (!c->_passive && !c->_unloadVisited) comps.push_back(c.get());
    for (Component* c : comps) {
      c->_unloadVisited = true;
      visited.push_back(c);
      again = true;
      Deactivate(c);
    }
  }
  for (Component* c : visited) c->_unloadVisited = false;
  // Gathered afresh, because an OnDisable may have added components or moved objects out of the
  // scene.
  std::vector<Component*> all;
  for (const auto& go : scene.objects())
    for (const auto& c : go->components())
      if (!c->_passive) all.push_back(c.get());
  for (Component* c : all)
    if (c->_awoken) {
      // Cleared before the callback, so OnDestroy cannot run twice for the same component.
      c->_awoken = false;
      Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
  std::vector<Component*> everything;
  // Passive components got no callbacks above but are included here, so modules hear of their
  // removal as well.
  for (const auto& go : scene.objects())
    for (const auto& c : go->components()) everything.push_back(c.get());
  CleanupComponents(everything);
  // Queued destructions of this scene's objects are moot now.
  _destroyQueue.erase(std::remove_if(_destroyQueue.begin(), _destroyQueue.end(),
                                     [&](const std::shared_ptr<ObjectControl>& ctl) {
                                       auto* go = dynamic_cast<GameObject*>(ctl->object);
                                       auto* comp = dynamic_cast<Component*>(ctl->object);
                                       // A queued component is judged by the scene of its object.
                                       if (comp) go = comp->gameObject();
                                       return !ctl->object || (go && go->scene() == &scene);
                                     }),
                      _destroyQueue.end());
  // Frees the objects. The queue filter above has to come first, as it reads the scene of objects
  // that are still alive.
  scene._objects.clear();
  CompactComponentList();
  _unloading = false;
}

void Engine::RequestQuit() { Quit(); }

// Calling it again is harmless: _quitting stops a call made from a callback during the shutdown,
// and _quit stops later ones. Inside a frame the wish is only noted, and RunQueuedRequests calls
// back here.
void Engine::Quit() {
  if (_quit || _quitting) return;
  if (_inFrame) {
    // Unloading now would leave the rest of the frame running over freed objects.
    _quitRequested = true;
    return;
  }
  _quitting = true;
  Application::SetQuitting(true);
  // OnDisable across both scenes first, then destruction.
  for (Scene* s : LoadedScenes())
    for (const auto& go : s->objects())
      for (const auto& c : go->components())
        if (!c->_passive) Deactivate(c.get());
  if (_active) UnloadScene(*_active);
  if (_persistent) UnloadScene(*_persistent);
  _quit = true;
}

void Engine::RunQueuedRequests() {
  // A quit wins over queued loads, which are then not built.
  if (_quitRequested) {
    Quit();
    return;
  }
  auto loads = std::move(_queuedLoads);
  _queuedLoads.clear();
  // Two queued loads are both carried out: the first scene is built and woken, then unloaded again
  // by the second.
  for (auto& [name, builder] : loads) BuildScene(name, builder);
}

void Engine::SetApplicationPaused(bool paused) {
  // A repeated value raises nothing, so handlers see pauses and resumes alternate.
  if (paused == _applicationPaused || _quit) return;
  _applicationPaused = paused;
  // Outside a frame the pass counts as one, so a quit or scene load asked for by a handler
  // waits until every component has heard the signal.
  const bool outer = !_inFrame;
  _inFrame = true;
  for (Component* c : Snapshot())
    if (!c->_passive && !c->_pending && c->_awoken && c->isActiveAndEnabled())
      Guarded(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
  // In a nested call Step still owns _inFrame and runs the queued requests itself.
  if (!outer) return;
  _inFrame = false;
  RunQueuedRequests();
}

// Moves the whole tree from its root, even when given a child, so that a hierarchy is not split
// between two scenes.
void Engine::MoveToPersistent(GameObject* go) {
  Transform* root = go->transform()->root();
  std::vector<GameObject*> subtree;
  CollectSubtree(root->gameObject(), subtree);
  for (GameObject* g : subtree) {
    Scene* from = g->_scene;
    if (from == _persistent.get()) continue;
    auto& objs = from->_objects;
    auto it = std::find_if(objs.begin(), objs.end(), [g](const auto& p) { return p.get() == g; });
    if (it == objs.end()) continue;
    // Only the owning pointer changes lists; the object keeps its address, so pointers to it stay
    // valid.
    _persistent->_objects.push_back(std::move(*it));
    objs.erase(it);
    g->_scene = _persistent.get();
  }
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Engine::OnComponentAttached(Component* c) {
  c->_slot = _components.size();
  _components.push_back(c);
  static_assert(std::extent_v<decltype(Component::_passSlot)> == kPassCount);
  for (int pass = 0; pass < kPassCount; ++pass) {
    // Appending past the end keeps a running pass from reaching c, as a pass fixes its length when
    // it begins. The stored index later lets LeavePass find c without a search.
    c->_passSlot[pass] = _passes[pass].items.size();
    _passes[pass].items.push_back(c);
  }
  // An object marked for destruction runs no more code: a component added to it (even from its
  // own OnDisable or OnDestroy) never wakes and is removed with it.
  if (c->gameObject()->IsMarkedForDestroy()) {
    c->_destroyMarked = true;
    return;
  }
  // Queued even when inactive or disabled; RunStarts keeps it until it may start.
  _startQueue.push_back(c);
  if (_batchDepth > 0) {
    c->_pending = true;
    _batchComponents.push_back(c);
    return;
  }
  // On an inactive object nothing happens yet, and Awake comes with the first activation.
  if (c->gameObject()->activeInHierarchy()) Activate(c);
}

// Shared by first wake-up, re-enabling and object activation. Each flag is set before its
// callback, so a callback that leads back here does not run a second time.
void Engine::Activate(Component* c) {
  if (c->_passive || c->_pending || c->_destroyMarked) return;
  if (!c->_awoken) {
    c->_awoken = true;
    Guarded(c, "Awake", [c] { c->Awake(); });
  }
  // Conditions are read again because Awake may have changed them: after an Awake that calls
  // SetEnabled(false), OnEnable does not run.
  if (c->_enabled && !c->_enabledState && c->gameObject()->activeInHierarchy() && !c->_destroyMarked) {
    c->_enabledState = true;
    Guarded(c, "OnEnable", [c] { c->OnEnable(); });
  }
}

// Tests _enabledState instead of _enabled, so OnDisable runs just once for an OnEnable that ran,
// even when quitting, unloading and destruction all pass through here.
void Engine::Deactivate(Component* c) {
  if (c->_passive || !c->_enabledState) return;
  c->_enabledState = false;
  Guarded(c, "OnDisable", [c] { c->OnDisable(); });
}

// Compares activity in the hierarchy, not the object's own flag: switching on a child of an
// inactive parent stores the flag but raises no callback.
void Engine::SetObjectActive(GameObject* go, bool value) {
  const bool was = go->activeInHierarchy();
  go->_activeSelf = value;
  // Makes cached activity stale, so it has to come before the new state is used by callbacks and
  // passes.
  GameObject::HierarchyChanged();
  const bool now = go->activeInHierarchy();
  if (was != now) PropagateActivation(go, now);
}

// The caller takes wasActive before changing the parent, since here the new parent already counts.
void Engine::OnParentChanged(GameObject* go, bool wasActive) {
  const bool now = go->activeInHierarchy();
  if (wasActive != now) PropagateActivation(go, now);
}

// Goes from parent to children, over copied lists, as callbacks may add components or move
// objects.
void Engine::PropagateActivation(GameObject* go, bool active) {
  std::vector<Component*> comps;
  for (const auto& c : go->components())
    if (!c->_passive) comps.push_back(c.get());
  for (Component* c : comps) {
    if (go->activeInHierarchy() != active) return;  // a callback changed it again
    if (active) {
      Activate(c);
    } else {
      Deactivate(c);
      // Routines stop when the object is deactivated but not when just the component is disabled,
      // which goes through SetComponentEnabled. Timed calls go on in both cases.
      StopAllRoutines(c);
    }
  }
  // A child whose own flag is off was inactive before and stays so, and its subtree is skipped
  // with it.
  const auto children = go->transform()->children();
  for (Transform* child : children)
    if (child->gameObject()->activeSelf()) PropagateActivation(child->gameObject(), active);
}

void Engine::SetComponentEnabled(Component* c, bool value) {
  // For a pending component or an inactive object the stored flag is enough, because Activate
  // reads it when the time comes.
  if (c->_passive || c->_pending || !c->gameObject()->activeInHierarchy()) return;
  if (value) Activate(c);
  else Deactivate(c);
}

void Engine::BeginActivationBatch() { ++_batchDepth; }

void Engine::EndActivationBatch() {
  PLOVINAR_ASSERT(_batchDepth > 0, "EndActivationBatch without a batch begun");
  if (_batchDepth == 0) return;
  // With two nested batches the inner end lowers the depth from 2 to 1 and wakes nothing.
  if (--_batchDepth > 0) return;
  // Moved out so that a batch opened by an Awake fills a list of its own.
  auto batch = std::move(_batchComponents);
  _batchComponents.clear();
  // Cleared for the whole batch before the first Awake, so an Awake that activates another member
  // wakes it right away; the loop below then finds it awake.
  for (Component* c : batch) c->_pending = false;
  for (Component* c : batch)
    if (c->gameObject()->activeInHierarchy()) Activate(c);
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Engine::MarkForDestroy(Object* obj) {
  if (!obj) return;
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    // Destroying an object twice queues it once.
    if (go->_destroyMarked) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    // Routines and timed calls stop at once: a destroyed object runs no more of their code.
    for (GameObject* g : subtree) {
      g->_destroyMarked = true;
      for (const auto& c : g->components()) {
        // From now on Activate refuses the component, although it is freed only when the queue is
        // processed.
        c->_destroyMarked = true;
        StopAllRoutines(c.get());
        CancelTimedCalls(c.get(), nullptr);
      }
    }
    // Queues just the top object, since the subtree is collected again at removal and so includes
    // children attached meanwhile. The control block tells whether the object is still alive by
    // then.
    _destroyQueue.push_back(go->Control());
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    if (c->_passive) {
      Log::Error("Destroying the transform component is not allowed: " + c->Describe());
      return;
    }
    if (c->_destroyMarked) return;
    c->_destroyMarked = true;
    StopAllRoutines(c);
    CancelTimedCalls(c, nullptr);
    _destroyQueue.push_back(c->Control());
  } else {
    Log::Warning("Destroy of an object that is neither a game object nor a component is ignored: " + obj->name());
  }
}

void Engine::DestroyAfter(Object* obj, float delay) {
  if (!obj) return;
  auto ctl = obj->Control();
  auto call = std::make_unique<TimedCall>();
  // Counted in scaled time: at a time scale of 0.5, a delay of 2 takes about 4 real seconds. The
  // call has no owner, so cancelling a component's calls leaves it in place.
  call->due = Time::timeAsDouble() + delay;
  call->seq = ++_timedCallSeq;
  call->fn = [this, ctl] {
    if (ctl->object) MarkForDestroy(ctl->object);
  };
  _timedCalls.push_back(std::move(call));
}

void Engine::ProcessDestroyQueue() {
  // Repeats because OnDisable and OnDestroy may destroy further objects, which then go in the same
  // frame.
  while (!_destroyQueue.empty()) {
    auto queue = std::move(_destroyQueue);
    _destroyQueue.clear();
    std::vector<GameObject*> objects;
    std::vector<Component*> components;
    // Avoids duplicates when a child and its parent are both queued: child B then parent A gives
    // B, A and not B, B, A.
    std::set<GameObject*> seen;
    for (auto& ctl : queue) {
      if (!ctl->object) continue;
      if (auto* go = dynamic_cast<GameObject*>(ctl->object)) {
        std::vector<GameObject*> subtree;
        CollectSubtree(go, subtree);
        for (GameObject* g : subtree)
          if (seen.insert(g).second) objects.push_back(g);
      } else if (auto* c = dynamic_cast<Component*>(ctl->object)) {
        components.push_back(c);
      }
    }
    // Components whose object goes too are handled with it.
    components.erase(std::remove_if(components.begin(), components.end(),
                                    [&](Component* c) { return seen.count(c->gameObject()) > 0; }),
                     components.end());
    DestroyNow(std::move(objects), std::move(components));
  }
}

// Takes whole objects, plus single components whose objects live on. All of them get OnDisable
// before the first OnDestroy.
void Engine::DestroyNow(std::vector<GameObject*> objects, std::vector<Component*> components) {
  std::vector<Component*> all;
  for (GameObject* go : objects)
    for (const auto& c : go->components())
      if (!c->_passive) all.push_back(c.get());
  all.insert(all.end(), components.begin(), components.end());
  for (Component* c : all) Deactivate(c);
  for (Component* c : all)
    if (c->_awoken) {
      c->_awoken = false;
      Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
  // Components added by those callbacks are cleaned up too: they go with their object.
  const std::unordered_set<const Component*> listed(all.begin(), all.end());
  for (GameObject* go : objects)
    for (const auto& c : go->components())
      if (!c->_passive && !listed.count(c.get())) all.push_back(c.get());
  // Comes before the freeing below, as modules are handed a reference to the live component.
  CleanupComponents(all);
  // These are taken out of objects that stay, and erasing the owning pointer frees them.
  for (Component* c : components) {
    auto& list = c->gameObject()->_components;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
  }
  for (GameObject* go : objects) {
    auto& objs = go->_scene->_objects;
    auto it = std::find_if(objs.begin(), objs.end(), [go](const auto& p) { return p.get() == go; });
    if (it != objs.end()) objs.erase(it);
  }
  CompactComponentList();
}

// Cuts a component's ties to the engine and the modules but frees nothing; the caller does that
// afterwards.
void Engine::CleanupComponents(const std::vector<Component*>& comps) {
  std::vector<Module*> modules = ModuleSnapshot();
  for (Component* c : comps) {
    StopAllRoutines(c);
    CancelTimedCalls(c, nullptr);
    if (modules.size() != _modules.size()) modules = ModuleSnapshot();  // a hook made a module
    for (Module* m : modules) m->OnComponentRemoved(*c);
    // Passes that walk a copied order cannot see nulled slots and test this flag instead.
    c->_removed = true;
    if (c->_slot < _components.size() && _components[c->_slot] == c) {
      _components[c->_slot] = nullptr;
      _componentsDirty = true;
    }
    for (int pass = 0; pass < kPassCount; ++pass) LeavePass(pass, c);
  }
  const auto removed = [](const Component* c) { return c->_removed; };
  // One sweep by flag replaces a search of the queue for each removed component.
  std::erase_if(_startQueue, removed);
  std::erase_if(_batchComponents, removed);
}

void Engine::LeavePass(int pass, Component* c) {
  PassList& list = _passes[pass];
  const std::size_t slot = c->_passSlot[pass];
  // Safe to repeat: a component that left a pass because it has no override is not found again at
  // its removal.
  if (slot < list.items.size() && list.items[slot] == c) {
    list.items[slot] = nullptr;
    list.dirty = true;
  }
}

// Must not run while a pass walks a list in place, as indexes shift: A, null, C becomes A, C, and
// C's slot goes from 2 to 1.
void Engine::CompactComponentList() {
  if (_componentsDirty) {
    std::erase(_components, nullptr);
    for (size_t i = 0; i < _components.size(); ++i) _components[i]->_slot = i;
    _componentsDirty = false;
  }
  for (int pass = 0; pass < kPassCount; ++pass) {
    PassList& list = _passes[pass];
    if (!list.dirty) continue;
    std::erase(list.items, nullptr);
    for (size_t i = 0; i < list.items.size(); ++i) list.items[i]->_passSlot[pass] = i;
    list.dirty = false;
  }
}

void Destroy(Object* obj) {
  if (Engine* e = Engine::TryInstance()) e->MarkForDestroy(obj);
}

void Destroy(Object* obj, float delay) {
  if (Engine* e = Engine::TryInstance()) {
    // Without a delay the object is marked now, so it goes at the end of this frame instead of
    // waiting for a timed-call phase.
    if (delay <= 0) e->MarkForDestroy(obj);
    else e->DestroyAfter(obj, delay);
  }
}

void DontDestroyOnLoad(GameObject* go) {
  if (Engine* e = Engine::TryInstance(); e && go) e->MoveToPersistent(go);
}

// ---------------------------------------------------------------------------------------------
// Routines and waits

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
  if (!routine.Valid()) return {};
  // A disabled component may start routines; what counts is that its object is active and that it
  // is not marked for destruction.
  if (!owner || !owner->gameObject()->activeInHierarchy() || owner->_destroyMarked) {
    Log::Error("Routine could not be started because the object '" +
               (owner ? owner->gameObject()->name() : std::string("?")) + "' is inactive");
    return {};
  }
  auto rec = std::make_unique<RoutineRecord>();
  // The record now owns the coroutine frame, and FinishRoutine destroys it.
  rec->handle = routine.Release();
  rec->id = rec->handle.promise().id;
  rec->owner = owner;
  RoutineRecord& r = *rec;
  const std::uint64_t id = r.id;
  // Registered before the first resume, because the body may stop itself at once and ScheduleWait
  // looks the record up by id.
  _routines[id] = std::move(rec);
  _byOwner->routines.Add(r);
  ResumeRoutine(r);
  // A routine that ran to its end has no record any more, hence the id saved earlier.
  return RoutineHandle{id};
}

void Engine::ResumeRoutine(RoutineRecord& r) {
  const std::uint64_t id = r.id;
  // While this is above 0, StopRoutine only leaves a request, since destroying a coroutine that is
  // executing is undefined behaviour.
  ++r.running;
  r.handle.resume();
  // Looked up anew because the record may have gone while the coroutine ran.
  auto it = _routines.find(id);
  if (it == _routines.end()) return;
  RoutineRecord& rec = *it->second;
  --rec.running;
  // Tested before the stop request, so a routine that stops itself and then throws still has its
  // failure logged.
  if (rec.handle.done()) {
    if (rec.handle.promise().error) LogFailure("Routine of " + rec.owner->Describe(), rec.handle.promise().error);
    FinishRoutine(id);
  } else if (rec.stopRequested && rec.running == 0) {
    FinishRoutine(id);
  }
}

void Engine::FinishRoutine(std::uint64_t id) {
  auto it = _routines.find(id);
  if (it == _routines.end()) return;
  RoutineRecord& r = *it->second;
  // Keeps RunWaits from resuming the frame that is about to be destroyed.
  if (r.wait) r.wait->consumed = true;
  _byOwner->routines.Remove(r);
  Routine::Handle h = r.handle;
  _routines.erase(it);
  // Last, because destructors of the frame's locals may call the engine and must find the routine
  // already gone.
  h.destroy();
}

void Engine::StopRoutine(Component* owner, RoutineHandle h) {
  auto it = _routines.find(h.id);
  // Finished or unknown ids and routines of another component are ignored.
  if (it == _routines.end() || it->second->owner != owner) return;
  if (it->second->running > 0) it->second->stopRequested = true;
  else FinishRoutine(h.id);
}

void Engine::StopAllRoutines(Component* owner) {
  // Ids first: a stop frees coroutine frames, whose locals' destructors may stop or start others.
  std::vector<std::uint64_t> ids;
  for (RoutineRecord* r = _byOwner->routines.First(owner); r; r = r->nextOfOwner) ids.push_back(r->id);
  for (std::uint64_t id : ids) StopRoutine(owner, RoutineHandle{id});
}

void Engine::ScheduleWait(std::coroutine_handle<> h, std::uint64_t routineId, WaitRequest request) {
  auto w = std::make_unique<WaitEntry>();
  w->handle = h;
  w->routineId = routineId;
  // The frame and step numbers keep a wait from ending in the very frame or step in which it
  // began.
  w->frameBegun = Time::frameCount();
  w->stepBegun = _fixedStepCount;
  // The deadline is fixed now: 0.5 seconds begun at 2.0 end at 2.5, whatever the time scale does
  // to the clock in between.
  if (request.kind == WaitKind::Seconds) w->until = Time::timeAsDouble() + request.seconds;
  if (request.kind == WaitKind::SecondsRealtime) w->until = Time::unscaledTimeAsDouble() + request.seconds;
  w->request = std::move(request);
  // This link lets FinishRoutine cancel the wait. Tasks have id 0 and no record.
  if (routineId != 0)
    if (auto it = _routines.find(routineId); it != _routines.end()) it->second->wait = w.get();
  _waits.push_back(std::move(w));
}

bool Engine::IsDue(const WaitEntry& w, WaitKind phaseKind) const {
  const WaitKind k = w.request.kind;
  // The count rises before the waits are checked: one begun during step 5 has stepBegun 5 and is
  // due in step 6.
  if (phaseKind == WaitKind::NextPhysicsStep) return k == WaitKind::NextPhysicsStep && w.stepBegun < _fixedStepCount;
  // There is no frame check here, so a wait begun earlier in the frame ends with that same frame.
  if (phaseKind == WaitKind::EndOfFrame) return k == WaitKind::EndOfFrame;
  if (k == WaitKind::NextPhysicsStep || k == WaitKind::EndOfFrame) return false;
  // Even a wait of 0 seconds takes a frame: begun in frame 10, it resumes in 11 at the earliest.
  if (w.frameBegun >= Time::frameCount()) return false;
  switch (k) {
    case WaitKind::Seconds: return Time::timeAsDouble() + kTimeEpsilon >= w.until;
    case WaitKind::SecondsRealtime: return Time::unscaledTimeAsDouble() + kTimeEpsilon >= w.until;
    case WaitKind::NextFrame: return true;
    case WaitKind::TaskDone: return w.request.task && w.request.task->done;
    case WaitKind::Until: {
      try {
        // A missing predicate counts as fulfilled.
        return !w.request.predicate || w.request.predicate();
      } catch (...) {
        // Resumed with the error, which the awaiter rethrows: the routine or task ends with it
        // (and its failure is logged with its origin) unless it catches it.
        if (w.request.failure) *w.request.failure = std::current_exception();
        return true;
      }
    }
    default: return false;
  }
}

void Engine::RunWaits(WaitKind phaseKind) {
  // Waits scheduled by resumed coroutines land beyond n and are not looked at until a later pass.
  const size_t n = _waits.size();
  for (size_t i = 0; i < n; ++i) {
    // The reference survives growth of the list, because entries are allocated one by one.
    WaitEntry& w = *_waits[i];
    if (w.consumed || !IsDue(w, phaseKind)) continue;
    w.consumed = true;
    if (w.routineId != 0) {
      auto it = _routines.find(w.routineId);
      if (it == _routines.end()) continue;
      RoutineRecord& r = *it->second;
      // Unlinked before resuming, as the routine may set its next wait and this entry is erased
      // below.
      if (r.wait == &w) r.wait = nullptr;
      ResumeRoutine(r);
    } else {
      w.handle.resume();
    }
  }
  _waits.erase(std::remove_if(_waits.begin(), _waits.end(), [](const auto& w) { return w->consumed; }), _waits.end());
}

// ---------------------------------------------------------------------------------------------
// Timed calls

void Engine::AddTimedCall(Component* owner, const std::string& name, float delay, float rate, std::function<void()> fn) {
  auto call = std::make_unique<TimedCall>();
  call->owner = owner;
  call->name = name;
  // A negative delay counts as 0.
  call->due = Time::timeAsDouble() + std::max(0.0f, delay);
  call->rate = rate;
  // Breaks ties between calls due at the same time, in the order they were added.
  call->seq = ++_timedCallSeq;
  call->fn = std::move(fn);
  if (owner) _byOwner->timedCalls.Add(*call);
  _timedCalls.push_back(std::move(call));
}

// A cancelled call runs no more and leaves its owner's index; the next pass removes it.
void Engine::CancelTimedCall(TimedCall& call) {
  if (call.cancelled) return;
  call.cancelled = true;
  if (call.owner) _byOwner->timedCalls.Remove(call);
}

void Engine::CancelTimedCalls(Component* owner, const std::string* name) {
  for (TimedCall* c = _byOwner->timedCalls.First(owner); c;) {
    // Read first, since cancelling takes the entry out of the owner's chain.
    TimedCall* next = c->nextOfOwner;
    if (!name || c->name == *name) CancelTimedCall(*c);
    c = next;
  }
}

bool Engine::HasTimedCall(const Component* owner, const std::string* name) const {
  for (const TimedCall* c = _byOwner->timedCalls.First(owner); c; c = c->nextOfOwner)
    if (!name || c->name == *name) return true;
  return false;
}

void Engine::RunTimedCalls() {
  const double now = Time::timeAsDouble() + kTimeEpsilon;
  // Collected before the first call runs, so a call added by another one waits for the next frame
  // even with no delay.
  std::vector<TimedCall*> due;
  for (auto& c : _timedCalls)
    if (!c->cancelled && c->due <= now) due.push_back(c.get());
  std::stable_sort(due.begin(), due.end(), [](const TimedCall* a, const TimedCall* b) {
    return a->due != b->due ? a->due < b->due : a->seq < b->seq;
  });
  for (TimedCall* c : due) {
    if (c->cancelled) continue;
    // Counts from the due time and not from now, which keeps the rhythm: due at 1.0 with rate 0.5
    // and run at 1.1, the next is due at 1.5. After a long frame it catches up by one run per
    // frame. A single call is cancelled before it runs, so it may invoke itself again by name.
    if (c->rate > 0) c->due += c->rate;
    else CancelTimedCall(*c);
    auto fn = c->fn;  // the call may cancel itself
    if (c->owner)
      CatchAndLog([c] { return "Timed call '" + c->name + "' of " + c->owner->Describe(); }, fn);
    else
      CatchAndLog("Timed call", fn);
  }
  // Cancelled calls stay allocated until here, which keeps the pointers in due valid.
  _timedCalls.erase(std::remove_if(_timedCalls.begin(), _timedCalls.end(), [](const auto& c) { return c->cancelled; }),
                    _timedCalls.end());
}

// ---------------------------------------------------------------------------------------------
// The frame

std::vector<Component*> Engine::Snapshot() { return Ordered(_components); }

std::vector<Component*> Engine::Ordered(const std::vector<Component*>& list) const {
  std::vector<Component*> snap;
  snap.reserve(list.size());
  for (Component* c : list)
    if (c) snap.push_back(c);
  if (_order == UpdateOrder::Reverse) {
    std::reverse(snap.begin(), snap.end());
  } else if (_order == UpdateOrder::Shuffled) {
    // Seeded afresh for each copy, so the same list is shuffled the same way every time and a run
    // can be repeated.
    std::mt19937 rng(_orderSeed);
    std::shuffle(snap.begin(), snap.end(), rng);
  }
  return snap;
}

// A frame pass over the components in the pass's list when it began, in the update order. In
// creation order the list is walked in place: components made meanwhile are appended past the
// pass's end, removed ones are nulled, so no copy is needed. f calls the component's method when
// it is due and returns false when the component does not override it: it leaves the list and is
// never visited by the pass again. One error boundary for the whole pass (entering a try per
// component costs more than the call): what a method throws is logged with "what of <component>"
// and the pass goes on with the next component.
template <class F>
void Engine::RunPass(int pass, const char* what, F&& f) {
  // Indexed anew for each component, because a callback that adds components may make the vector
  // reallocate.
  std::vector<Component*>& items = _passes[pass].items;
  const bool inPlace = _order == UpdateOrder::Creation;
  std::vector<Component*> ordered;
  if (!inPlace) ordered = Ordered(items);
  const size_t n = inPlace ? items.size() : ordered.size();
  Component* current = nullptr;
  for (size_t i = 0; i < n;) {
    try {
      for (; i < n; ++i) {
        if (inPlace) {
          if (i >= items.size()) return;
          current = items[i];
          if (!current) continue;
        } else {
          current = ordered[i];
          if (current->_removed) continue;
        }
        // The base method has set its flag by now. A component not yet started was not called and
        // therefore stays.
        if (!f(current)) LeavePass(pass, current);
      }
    } catch (...) {
      // A method that throws was overridden, so the component stays in the pass.
      LogFailure(std::string(what) + " of " + current->Describe(), std::current_exception());
      // Without this step the loop would call the throwing component again forever.
      ++i;
    }
  }
}

void Engine::RunStarts() {
  // Taken out whole, so components added by a Start method begin in the next frame.
  std::vector<Component*> current = std::move(_startQueue);
  _startQueue.clear();
  if (_order == UpdateOrder::Reverse) std::reverse(current.begin(), current.end());
  std::vector<Component*> kept;
  for (Component* c : current) {
    if (c->_started) continue;
    if (!c->_pending && c->_awoken && c->isActiveAndEnabled()) {
      c->_started = true;
      Guarded(c, "Start", [c] { c->Start(); });
    } else {
      kept.push_back(c);
    }
  }
  // Turned back to creation order, so that the next frame's reversal starts from the same
  // arrangement.
  if (_order == UpdateOrder::Reverse) std::reverse(kept.begin(), kept.end());
  kept.insert(kept.end(), _startQueue.begin(), _startQueue.end());
  _startQueue = std::move(kept);
}

void Engine::Step(float dt) {
  if (_quit) return;
  _inFrame = true;

  // 1. Clock.
  Time::BeginFrame(dt);

  // 2. Fixed steps.
  _fixedAccumulator += Time::deltaTime();
  // With a fixed step of 0.02 and a frame of 0.05, two steps run and 0.01 is carried over to the
  // next frame.
  const double fixedDt = Time::fixedDeltaTime();
  int steps = 0;
  // A fixed step of 0 would loop endlessly and is ruled out. The tiny tolerance stops rounding
  // from delaying a step by a frame.
  while (fixedDt > 0 && _fixedAccumulator + 1e-9 >= fixedDt && steps < maxFixedStepsPerFrame) {
    _fixedAccumulator -= fixedDt;
    ++steps;
    Time::BeginFixedStep();
    ++_fixedStepCount;
    RunWaits(WaitKind::NextPhysicsStep);
    RunPass(kFixedUpdatePass, "FixedUpdate", [](Component* c) {
      if (c->_started && c->isActiveAndEnabled()) c->FixedUpdate();
      return !c->_noFixedUpdate;
    });
    // Two loops, so that AfterFixedStep sees the results of every module's FixedStep.
    for (Module* m : ModuleSnapshot()) m->FixedStep();
    for (Module* m : ModuleSnapshot()) m->AfterFixedStep();
    Time::EndFixedStep();
  }
  // Drops backlog beyond one step when the limit was reached: 0.3 left at a step of 0.02 becomes
  // 0.02, so a slow frame does not burden the ones after it.
  if (steps == maxFixedStepsPerFrame && _fixedAccumulator > fixedDt) _fixedAccumulator = fixedDt;

  // 3. Input and UI pointer dispatch.
  for (Module* m : ModuleSnapshot()) m->Input();

  // 4. Start.
  RunStarts();

  // 5. Timed calls.
  RunTimedCalls();

  // 6. Update.
  RunPass(kUpdatePass, "Update", [](Component* c) {
    if (c->_started && !c->_pending && c->isActiveAndEnabled()) c->Update();
    return !c->_noUpdate;
  });

  // 7. Main-thread posts, routines and tasks.
  std::vector<std::function<void()>> posted;
  {
    std::lock_guard<std::mutex> lock(_postMutex);
    // Swapped out under the lock and run without it, so a posted function may post again; the new
    // one runs next frame.
    posted.swap(_posted);
  }
  for (auto& fn : posted) CatchAndLog("Main-thread call", fn);
  // Also serves waits for seconds, predicates and tasks.
  RunWaits(WaitKind::NextFrame);

  // 8. Tweens, then animation.
  for (Module* m : ModuleSnapshot()) m->Animate();

  // 9. LateUpdate, render, end of frame, destruction, scene loads.
  RunPass(kLateUpdatePass, "LateUpdate", [](Component* c) {
    if (c->_started && !c->_pending && c->isActiveAndEnabled()) c->LateUpdate();
    return !c->_noLateUpdate;
  });
  for (Module* m : ModuleSnapshot()) m->Render();
  RunWaits(WaitKind::EndOfFrame);
  ProcessDestroyQueue();
  // Also closes the slots of components that left a pass without being destroyed.
  CompactComponentList();

  // Cleared first, since Quit would otherwise only note the request again.
  _inFrame = false;
  RunQueuedRequests();
}

void Engine::RunFrames(int frames, float dt) {
  for (int i = 0; i < frames && !_quit; ++i) Step(dt);
}

// Steps until enough unscaled time has passed, so the frames have to advance that clock. One
// second in frames of 0.25 takes 4 steps, and the slack prevents a fifth caused by rounding.
void Engine::RunFor(float seconds, float dt) {
  // Unscaled, so a time scale of 0 cannot stall it.
  const double end = Time::unscaledTimeAsDouble() + seconds - kTimeEpsilon;
  while (Time::unscaledTimeAsDouble() < end && !_quit) Step(dt);
}

}  // namespace engine
