#include "engine/core/internal/Lifecycle.h"

#include <algorithm>
#include <random>
#include <string>
#include <type_traits>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/internal/ReadAhead.h"
#include "engine/core/internal/Scheduler.h"

namespace engine::internal {

namespace {

// Runs a component callback through the error boundary; the origin names the callback and the
// component, built only when it throws.
template <class F>
void Guarded(const Component* c, const char* what, F&& f) {
  CatchAndLog([c, what] { return std::string(what) + " of " + c->Describe(); }, std::forward<F>(f));
}

}  // namespace

void Lifecycle::CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
  const auto children = go->transform()->children();
  for (Transform* child : children) CollectSubtree(child->gameObject(), out);
  out.push_back(go);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Activation

void Lifecycle::OnComponentAttached(Component* c) {
  ++_attachCount;
  // A transform never wakes or starts and has no pass: it joins none of the lists.
  if (c->_noLifecycle) return;
  c->_persistent = c->gameObject()->scene()->_persistent;
  c->_slot = static_cast<std::uint32_t>(_components.size());
  _components.push_back(c);
  static_assert(std::extent_v<decltype(Component::_passSlot)> == kPassCount);
  for (int pass = 0; pass < kPassCount; ++pass) {
    c->_passSlot[pass] = static_cast<std::uint32_t>(_passes[pass].items.size());
    _passes[pass].items.push_back(c);
  }
  // An object marked for destruction runs no more code: a component added to it (even from its
  // own OnDisable or OnDestroy) never wakes and is removed with it.
  if (c->gameObject()->IsMarkedForDestroy()) {
    c->_destroyMarked = true;
    return;
  }
  _startQueue.push_back(c);
  if (_batchDepth > 0) {
    c->_pending = true;
    _batchComponents.push_back(c);
    return;
  }
  if (!c->gameObject()->activeInHierarchy()) return;
  Engine::Work work(_engine, Engine::State::InFrame);
  Activate(c);
}

void Lifecycle::Activate(Component* c) {
  if (c->_noLifecycle || c->_pending || c->_destroyMarked) return;
  if (!c->_awoken) {
    c->_awoken = true;
    Guarded(c, "Awake", [c] { c->Awake(); });
  }
  if (c->_enabled && !c->_hasRunOnEnable && c->gameObject()->activeInHierarchy() && !c->_destroyMarked) {
    c->_hasRunOnEnable = true;
    Guarded(c, "OnEnable", [c] { c->OnEnable(); });
  }
}

void Lifecycle::Deactivate(Component* c) {
  if (c->_noLifecycle || !c->_hasRunOnEnable) return;
  c->_hasRunOnEnable = false;
  Guarded(c, "OnDisable", [c] { c->OnDisable(); });
}

void Lifecycle::SetObjectActive(GameObject* go, bool value) {
  const bool was = go->activeInHierarchy();
  go->_activeSelf = value;
  GameObject::HierarchyChanged();
  const bool now = go->activeInHierarchy();
  if (was == now) return;
  Engine::Work work(_engine, Engine::State::InFrame);
  PropagateActivation(go, now);
}

void Lifecycle::OnParentChanged(GameObject* go, bool wasActive) {
  const bool now = go->activeInHierarchy();
  if (wasActive == now) return;
  Engine::Work work(_engine, Engine::State::InFrame);
  PropagateActivation(go, now);
}

void Lifecycle::PropagateActivation(GameObject* go, bool active) {
  std::vector<Component*> comps;
  for (const auto& c : go->components())
    if (!c->_noLifecycle) comps.push_back(c.get());
  for (Component* c : comps) {
    if (go->activeInHierarchy() != active) return;  // a callback changed it again
    if (active) {
      Activate(c);
    } else {
      Deactivate(c);
      _scheduler.StopAllRoutines(c);
    }
  }
  const auto children = go->transform()->children();
  for (Transform* child : children)
    if (child->gameObject()->activeSelf()) PropagateActivation(child->gameObject(), active);
}

void Lifecycle::SetComponentEnabled(Component* c, bool value) {
  if (c->_noLifecycle || c->_pending || !c->gameObject()->activeInHierarchy()) return;
  Engine::Work work(_engine, Engine::State::InFrame);
  if (value) Activate(c);
  else Deactivate(c);
}

void Lifecycle::EndActivationBatch() {
  PLOVINAR_ASSERT(_batchDepth > 0, "EndActivationBatch without a batch begun");
  if (_batchDepth == 0) return;
  if (--_batchDepth > 0) return;
  auto batch = std::move(_batchComponents);
  _batchComponents.clear();
  for (Component* c : batch) c->_pending = false;
  Engine::Work work(_engine, Engine::State::InFrame);
  for (Component* c : batch)
    if (c->gameObject()->activeInHierarchy()) Activate(c);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Frame passes

std::vector<Component*> Lifecycle::InUpdateOrder(const std::vector<Component*>& list) const {
  std::vector<Component*> snap;
  snap.reserve(list.size());
  for (Component* c : list)
    if (c) snap.push_back(c);
  if (_engine._order == Engine::UpdateOrder::Reverse) {
    std::reverse(snap.begin(), snap.end());
  } else if (_engine._order == Engine::UpdateOrder::Shuffled) {
    std::mt19937 rng(_engine._orderSeed);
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
void Lifecycle::RunPass(int pass, const char* what, F&& f) {
  std::vector<Component*>& items = _passes[pass].items;
  const bool inPlace = _engine._order == Engine::UpdateOrder::Creation;
  std::vector<Component*> ordered;
  if (!inPlace) ordered = InUpdateOrder(items);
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
        if (!f(current)) LeavePass(pass, current);
      }
    } catch (...) {
      // A method that throws was overridden, so the component stays in the pass.
      LogFailure(std::string(what) + " of " + current->Describe(), std::current_exception());
      ++i;
    }
  }
}

void Lifecycle::RunFixedUpdates() {
  RunPass(kFixedUpdatePass, "FixedUpdate", [](Component* c) {
    if (c->_started && c->isActiveAndEnabled()) c->FixedUpdate();
    return !c->_noFixedUpdate;
  });
}

void Lifecycle::RunUpdates() {
  RunPass(kUpdatePass, "Update", [](Component* c) {
    if (c->_started && !c->_pending && c->isActiveAndEnabled()) c->Update();
    return !c->_noUpdate;
  });
}

void Lifecycle::RunLateUpdates() {
  RunPass(kLateUpdatePass, "LateUpdate", [](Component* c) {
    if (c->_started && !c->_pending && c->isActiveAndEnabled()) c->LateUpdate();
    return !c->_noLateUpdate;
  });
}

void Lifecycle::RunStarts() {
  std::vector<Component*> current = std::move(_startQueue);
  _startQueue.clear();
  const bool reverse = _engine._order == Engine::UpdateOrder::Reverse;
  if (reverse) std::reverse(current.begin(), current.end());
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
  if (reverse) std::reverse(kept.begin(), kept.end());
  kept.insert(kept.end(), _startQueue.begin(), _startQueue.end());
  _startQueue = std::move(kept);
}

void Lifecycle::RaiseApplicationPause(bool paused) {
  for (Component* c : InUpdateOrder(_components))
    if (!c->_removed && !c->_noLifecycle && !c->_pending && c->_awoken && c->isActiveAndEnabled())
      Guarded(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
}

void Lifecycle::LeavePass(int pass, Component* c) {
  PassList& list = _passes[pass];
  const std::size_t slot = c->_passSlot[pass];
  if (slot < list.items.size() && list.items[slot] == c) {
    list.items[slot] = nullptr;
    list.dirty = true;
  }
}

void Lifecycle::CompactLists() {
  if (_componentsDirty) {
    std::erase(_components, nullptr);
    for (size_t i = 0; i < _components.size(); ++i) _components[i]->_slot = static_cast<std::uint32_t>(i);
    _componentsDirty = false;
  }
  for (int pass = 0; pass < kPassCount; ++pass) {
    PassList& list = _passes[pass];
    if (!list.dirty) continue;
    std::erase(list.items, nullptr);
    for (size_t i = 0; i < list.items.size(); ++i) list.items[i]->_passSlot[pass] = static_cast<std::uint32_t>(i);
    list.dirty = false;
  }
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Destruction

void Lifecycle::MarkForDestroy(Object* obj) {
  if (!obj) return;
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    if (go->_destroyMarked) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    // Routines and timed calls stop at once: a destroyed object runs no more of their code.
    for (GameObject* g : subtree) {
      g->_destroyMarked = true;
      for (const auto& c : g->components()) {
        c->_destroyMarked = true;
        _scheduler.ForgetOwner(c.get());
      }
    }
    _destroyQueue.push_back(go->Control());
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    if (c->_noLifecycle) {
      Log::Error("Destroying the transform component is not allowed: " + c->Describe());
      return;
    }
    if (c->_destroyMarked) return;
    c->_destroyMarked = true;
    _scheduler.ForgetOwner(c);
    _destroyQueue.push_back(c->Control());
  } else {
    Log::Warning("Destroy of an object that is neither a game object nor a component is ignored: " + obj->name());
  }
}

void Lifecycle::DestroyAfter(Object* obj, float delay) {
  if (!obj) return;
  _scheduler.AddTimedCall(nullptr, std::string(), delay, -1, [this, ctl = obj->Control()] {
    if (ctl->object) MarkForDestroy(ctl->object);
  });
}

void Lifecycle::ProcessDestroyQueue() {
  while (!_destroyQueue.empty()) {
    auto queue = std::move(_destroyQueue);
    _destroyQueue.clear();
    std::vector<GameObject*> objects;
    std::vector<Component*> components;
    std::unordered_set<GameObject*> seen;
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
    std::erase_if(components, [&](Component* c) { return seen.count(c->gameObject()) > 0; });
    DestroyNow(objects, components);
  }
}

void Lifecycle::DestroyNow(const std::vector<GameObject*>& objects, const std::vector<Component*>& components) {
  std::vector<Component*> all;
  for (GameObject* go : objects)
    for (const auto& c : go->components())
      if (!c->_noLifecycle) all.push_back(c.get());
  all.insert(all.end(), components.begin(), components.end());
  for (Component* c : all) Deactivate(c);
  RunOnDestroy(all);
  // Components added by those callbacks are cleaned up too: they go with their object.
  const std::unordered_set<const Component*> listed(all.begin(), all.end());
  for (GameObject* go : objects)
    for (const auto& c : go->components())
      if (!c->_noLifecycle && !listed.count(c.get())) all.push_back(c.get());
  CleanupComponents(all);
  for (Component* c : components) {
    auto& list = c->gameObject()->_components;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
  }
  // Out of their scenes in one pass per scene (a search and an erase per object cost as much as the
  // whole scene each), then freed in the order given, children first.
  std::unordered_set<GameObject*> leaving(objects.begin(), objects.end());
  std::vector<Scene*> scenes;
  for (GameObject* go : objects)
    if (std::find(scenes.begin(), scenes.end(), go->_scene) == scenes.end()) scenes.push_back(go->_scene);
  for (Scene* s : scenes) {
    for (auto& p : s->_objects)
      if (leaving.erase(p.get()) > 0) (void)p.release();
    std::erase(s->_objects, nullptr);
  }
  for (GameObject* go : objects)
    if (!leaving.count(go)) delete go;
  CompactLists();
}

void Lifecycle::RunOnDestroy(const std::vector<Component*>& comps) {
  const std::size_t n = comps.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kReadAheadLight < n) ReadAhead<sizeof(Component)>(comps[i + kReadAheadLight]);
    Component* c = comps[i];
    if (c->_awoken) {
      c->_awoken = false;
      Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
  }
}

void Lifecycle::CleanupComponents(const std::vector<Component*>& comps) {
  std::vector<Module*> modules = _engine.ModuleSnapshot();
  const std::size_t n = comps.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Each component, then the records it owns, then what its first routine holds.
    if (i + kReadAhead < n) ReadAhead<sizeof(Component)>(comps[i + kReadAhead]);
    if (i + kReadAhead / 2 < n) Scheduler::ReadAheadRecords(*comps[i + kReadAhead / 2]);
    if (i + kReadAhead / 4 < n) Scheduler::ReadAheadRoutine(*comps[i + kReadAhead / 4]);
    Component* c = comps[i];
    _scheduler.ForgetOwner(c);
    if (modules.size() != _engine._modules.size()) modules = _engine.ModuleSnapshot();  // a hook made a module
    for (Module* m : modules) m->OnComponentRemoved(*c);
    c->_removed = true;
    if (c->_noLifecycle) continue;  // a transform is in none of the lists
    if (c->_slot < _components.size() && _components[c->_slot] == c) {
      _components[c->_slot] = nullptr;
      _componentsDirty = true;
    }
    for (int pass = 0; pass < kPassCount; ++pass) LeavePass(pass, c);
  }
  const auto removed = [](const Component* c) { return c->_removed; };
  if (!_startQueue.empty()) std::erase_if(_startQueue, removed);
  if (!_batchComponents.empty()) std::erase_if(_batchComponents, removed);
}

void Lifecycle::ForgetQueuedDestructions(const Scene& scene) {
  if (_destroyQueue.empty()) return;
  std::erase_if(_destroyQueue, [&](const std::shared_ptr<ObjectControl>& ctl) {
    auto* go = dynamic_cast<GameObject*>(ctl->object);
    if (auto* comp = dynamic_cast<Component*>(ctl->object)) go = comp->gameObject();
    return !ctl->object || (go && go->scene() == &scene);
  });
}

}  // namespace engine::internal
