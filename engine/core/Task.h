#pragma once
// Task<T>: an async routine that starts at once and runs to its first wait; not owned by any
// object. Awaiting a finished task does not suspend. An exception is stored and rethrown to the
// awaiter; a task that fails and is never awaited is logged. Tasks co_await the waits of Wait.h
// and other tasks.
//
// Keep coroutine bodies plain: name temporaries before co_await and take parameters by value.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/Wait.h"

namespace engine {

struct TaskStateBase {
  bool done = false;
  bool observed = false;
  std::exception_ptr error;
  std::coroutine_handle<> continuation;
  std::string origin;
  virtual ~TaskStateBase();
};

namespace detail {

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

 protected:
  TaskBase() = default;
  explicit TaskBase(std::shared_ptr<State> s) : _state(std::move(s)) {}
  // Throws std::logic_error when not finished, rethrows the task's error.
  void CheckResult() const {
    PLOVINAR_ASSERT(IsCompleted(), "Task.Result read before the task finished");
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
        ScheduleWait(h, &h.promise(), std::move(r));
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

}  // namespace engine
