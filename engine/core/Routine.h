#pragma once
// Coroutines on the engine's main loop.
//
//  Routine   a frame-stepped routine started by a component (Component::StartRoutine). Lazy:
//            it runs when started, up to its first wait. Owned by the engine; stopped by handle,
//            by StopAllRoutines, when its object is deactivated and when it is destroyed.
//  Task<T>   an async routine that starts at once and runs to its first wait; not owned by any
//            object. Awaiting a finished task does not suspend. An exception is stored and
//            rethrown to the awaiter; a task that fails and is never awaited is logged.
//  Wait::*   the waits both can co_await. Waits are checked in the routine phase of the frame
//            (Engine.h); only waits begun in an earlier frame end, so a 0 s wait never ends in the
//            frame it began. NextPhysicsStep resumes at the start of the next fixed step and
//            EndOfFrame after LateUpdate of the current frame.
//
// Keep coroutine bodies plain: name temporaries before co_await and take parameters by value.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <string>
#include <utility>

namespace engine {

class Component;

// ---------------------------------------------------------------------------------------------
// Scheduler interface used by the awaitables (implemented by the engine).

enum class WaitKind { Seconds, SecondsRealtime, NextFrame, Until, NextPhysicsStep, EndOfFrame, TaskDone };

struct TaskStateBase {
  bool done = false;
  bool observed = false;
  std::exception_ptr error;
  std::coroutine_handle<> continuation;
  std::string origin;
  virtual ~TaskStateBase();
};

struct WaitRequest {
  WaitKind kind = WaitKind::NextFrame;
  double seconds = 0;
  std::function<bool()> predicate;
  std::shared_ptr<TaskStateBase> task;  // for TaskDone
};

namespace detail {
// Registers a suspended coroutine with the current engine. routineId is 0 for tasks.
void ScheduleWait(std::coroutine_handle<> handle, std::uint64_t routineId, WaitRequest request);
std::uint64_t NextRoutineId();
}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Routine

class Routine {
 public:
  struct promise_type {
    std::uint64_t id = detail::NextRoutineId();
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

// ---------------------------------------------------------------------------------------------
// Task<T>

namespace detail {

template <class P>
constexpr bool IsRoutinePromise = std::is_same_v<P, Routine::promise_type>;

template <class P>
std::uint64_t RoutineIdOf(std::coroutine_handle<P> h) {
  if constexpr (IsRoutinePromise<P>) return h.promise().id;
  else return 0;
}

template <class State>
struct TaskPromiseBase {
  std::shared_ptr<State> state = std::make_shared<State>();

  std::suspend_never initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
      std::shared_ptr<State> st = h.promise().state;
      st->done = true;
      std::coroutine_handle<> next = std::exchange(st->continuation, {});
      h.destroy();
      return next ? next : std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { state->error = std::current_exception(); }
  ~TaskPromiseBase() {
    // A frame destroyed before finishing (engine shut down while it waited): its awaiting
    // task will never resume, so it is destroyed too.
    if (state && !state->done && state->continuation) std::exchange(state->continuation, {}).destroy();
  }
};

template <class T>
struct TaskState : TaskStateBase {
  std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

}  // namespace detail

namespace detail {

// What Task<T> and Task<void> share: the state handle and the awaiting rules.
template <class State>
class TaskBase {
 public:
  bool Valid() const { return static_cast<bool>(_state); }
  bool IsCompleted() const { return _state && _state->done; }
  bool IsFaulted() const { return _state && _state->done && _state->error; }
  // A finished task's error, marking it observed (null when it succeeded or is not finished).
  std::exception_ptr Error() const {
    if (!_state) return nullptr;
    _state->observed = true;
    return _state->error;
  }
  std::shared_ptr<State> StateRef() const { return _state; }

 protected:
  TaskBase() = default;
  explicit TaskBase(std::shared_ptr<State> s) : _state(std::move(s)) {}
  // Throws std::logic_error when not finished, rethrows the task's error.
  void CheckResult() const {
    if (!IsCompleted()) throw std::logic_error("Task.Result read before the task finished");
    _state->observed = true;
    if (_state->error) std::rethrow_exception(_state->error);
  }

  struct AwaiterBase {
    std::shared_ptr<State> state;
    bool await_ready() const noexcept { return state->done; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
      if constexpr (IsRoutinePromise<P>) {
        // A routine may be stopped while it waits, so it polls the task instead of being
        // resumed by it.
        WaitRequest r;
        r.kind = WaitKind::TaskDone;
        r.task = state;
        ScheduleWait(h, h.promise().id, std::move(r));
      } else {
        state->continuation = h;
      }
    }
    void Observe() const {
      state->observed = true;
      if (state->error) std::rethrow_exception(state->error);
    }
  };

  std::shared_ptr<State> _state;
};

}  // namespace detail

template <class T = void>
class Task : public detail::TaskBase<detail::TaskState<T>> {
  using Base = detail::TaskBase<detail::TaskState<T>>;

 public:
  using State = detail::TaskState<T>;

  struct promise_type : detail::TaskPromiseBase<State> {
    Task get_return_object() { return Task(this->state); }
    template <class U>
    void return_value(U&& v) {
      this->state->value.emplace(std::forward<U>(v));
    }
  };

  Task() = default;
  explicit Task(std::shared_ptr<State> s) : Base(std::move(s)) {}

  // The result of a finished task; rethrows its error. Throws std::logic_error when not finished.
  T Result() const {
    this->CheckResult();
    return *this->_state->value;
  }

  struct Awaiter : Base::AwaiterBase {
    T await_resume() {
      this->Observe();
      return *this->state->value;
    }
  };
  Awaiter operator co_await() const { return Awaiter{{this->_state}}; }

  // A task that is already finished with a value.
  static Task FromResult(T value) {
    auto s = std::make_shared<State>();
    s->value.emplace(std::move(value));
    s->done = true;
    return Task(s);
  }
};

template <>
class Task<void> : public detail::TaskBase<detail::TaskState<void>> {
  using Base = detail::TaskBase<detail::TaskState<void>>;

 public:
  using State = detail::TaskState<void>;

  struct promise_type : detail::TaskPromiseBase<State> {
    Task get_return_object() { return Task(this->state); }
    void return_void() noexcept {}
  };

  Task() = default;
  explicit Task(std::shared_ptr<State> s) : Base(std::move(s)) {}

  void Result() const { CheckResult(); }

  struct Awaiter : Base::AwaiterBase {
    void await_resume() { Observe(); }
  };
  Awaiter operator co_await() const { return Awaiter{{_state}}; }

  static Task Completed() {
    auto s = std::make_shared<State>();
    s->done = true;
    return Task(s);
  }
};

// ---------------------------------------------------------------------------------------------
// Waits

struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    detail::ScheduleWait(h, detail::RoutineIdOf(h), std::move(request));
  }
  void await_resume() const noexcept {}
};

struct Wait {
  // Scaled game time.
  static WaitAwaiter Seconds(float seconds);
  // Unscaled time.
  static WaitAwaiter SecondsRealtime(float seconds);
  // Scaled game time, in milliseconds.
  static WaitAwaiter Milliseconds(int milliseconds);
  static WaitAwaiter NextFrame();
  // Tested once a frame in the routine phase, from the next frame on.
  static WaitAwaiter Until(std::function<bool()> predicate);
  static WaitAwaiter NextPhysicsStep();
  static WaitAwaiter EndOfFrame();
};

}  // namespace engine
