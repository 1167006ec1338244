#pragma once
// Ref<T>: a handle to an engine object. operator bool is the engine's test for a live object:
// false when unset and once the object has been removed. Using a dead Ref through -> or *
// throws MissingReferenceError. Two Refs compare equal when they name the same live object,
// or when both are dead or unset (the engine's object equality).
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : _ptr(object), _control(object ? object->Control() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : _ptr(other.Raw()), _control(other.ControlBlock()) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const std::shared_ptr<U>& owner) : Ref(owner.get()) {}

  // The object, or null when unset or dead.
  T* Get() const { return (_control && _control->object) ? _ptr : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }
  // True when the Ref was set once (alive or not).
  bool WasSet() const { return _control != nullptr; }

  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }

  // Dynamic cast to a related type; an unset Ref when the object is not a U.
  template <class U>
  Ref<U> As() const {
    T* p = Get();
    return Ref<U>(p ? dynamic_cast<U*>(p) : nullptr);
  }

  void Reset() {
    _ptr = nullptr;
    _control.reset();
  }

  T* Raw() const { return _ptr; }
  const std::shared_ptr<ObjectControl>& ControlBlock() const { return _control; }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    const Object* a = Get();
    const Object* b = other.Get();
    return a == b;
  }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T* Checked() const {
    T* p = Get();
    if (!p) throw MissingReferenceError(_control ? "the object has been destroyed" : "the reference is not set");
    return p;
  }

  T* _ptr = nullptr;
  std::shared_ptr<ObjectControl> _control;
};

}  // namespace engine
