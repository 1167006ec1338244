#pragma once
// Routine: a frame-stepped coroutine started by a component (Component::StartRoutine). Lazy: it
// runs when started, up to its first wait. Owned by the engine; stopped by handle, by
// StopAllRoutines, when its object is deactivated and when it is destroyed. Routines co_await
// the waits of Wait.h and tasks (Task.h).
//
// Keep coroutine bodies plain: name temporaries before co_await and take parameters by value.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/Task.h"
#include "engine/core/Wait.h"

namespace engine {

namespace detail {
std::uint64_t NextRoutineId();
}  // namespace detail

class Routine {
 public:
  struct promise_type : detail::RoutinePromiseTag {
    promise_type() { id = detail::NextRoutineId(); }
    // Frames live in the engine's object heap, each behind the engine's record of its routine.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : _handle(h) {}
  Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (_handle) _handle.destroy();
      _handle = std::exchange(o._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (_handle) _handle.destroy();
  }

  // Hands the coroutine frame to the engine.
  Handle Release() { return std::exchange(_handle, {}); }
  bool Valid() const { return static_cast<bool>(_handle); }

 private:
  Handle _handle;
};

struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
