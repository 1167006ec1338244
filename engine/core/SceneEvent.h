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

  // A member function of target: AddListener<&C::OnClick>(this).
  template <auto Member, class C>
    requires std::is_member_function_pointer_v<decltype(Member)>
  void AddListener(C* target) { _runtime.template Add<Member>(target); }
  template <auto Member, class C>
    requires std::is_member_function_pointer_v<decltype(Member)>
  void RemoveListener(C* target) { _runtime.template Remove<Member>(target); }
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
