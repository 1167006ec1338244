#pragma once
#include <functional>

#include "engine/core/Delegate.h"

namespace engine {

// SceneEvent<Args...>: an event configured by the scene (persistent listeners, which code never
// removes) to which code adds run-time listeners. Invoke calls the persistent listeners first,
// then the run-time ones, each in the order added. RemoveAllListeners drops the run-time ones only.
template <class... Args>
class SceneEvent {
 public:
  using Handler = std::function<void(Args...)>;

  // Scene-bound listener, as the scene author wires it.
  void AddPersistentListener(Handler fn) { _persistent.AddKeyed(static_cast<const void*>(nullptr), std::move(fn)); }
  int PersistentListenerCount() const { return _persistent.Count(); }

  template <class C, class M>
    requires std::is_member_function_pointer_v<M>
  void AddListener(C* target, M member) { _runtime.Add(target, member); }
  template <class C, class M>
    requires std::is_member_function_pointer_v<M>
  void RemoveListener(C* target, M member) { _runtime.Remove(target, member); }
  void AddListener(const void* key, Handler fn) { _runtime.AddKeyed(key, std::move(fn)); }
  // Keyed by an engine object: the listener dies with it (Delegate.h).
  void AddListener(const Object* owner, Handler fn) { _runtime.AddKeyed(owner, std::move(fn)); }
  void RemoveListener(const void* key) { _runtime.RemoveKeyed(key); }
  void RemoveAllListeners() { _runtime.Clear(); }
  int RuntimeListenerCount() const { return _runtime.Count(); }

  void Invoke(Args... args) const {
    _persistent.Invoke(args...);
    _runtime.Invoke(args...);
  }
  // Invoke at an error boundary: each listener that throws is logged with origin (Delegate.h).
  template <class Origin>
  void InvokeGuarded(const Origin& origin, Args... args) const {
    _persistent.InvokeGuarded(origin, args...);
    _runtime.InvokeGuarded(origin, args...);
  }

 private:
  Delegate<Args...> _persistent;
  Delegate<Args...> _runtime;
};

}  // namespace engine
