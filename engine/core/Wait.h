#pragma once
// Waits that routines (Routine.h) and tasks (Task.h) co_await.
//
// Waits are checked in the routine phase of the frame (Engine.h); only waits begun in an earlier
// frame end, so a 0 s wait never ends in the frame it began. NextPhysicsStep resumes at the start
// of the next fixed step and EndOfFrame after LateUpdate of the current frame.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

// ---------------------------------------------------------------------------------------------
// [SECTION] Scheduler interface used by the awaitables (implemented by the engine).

enum class WaitKind { Seconds, SecondsRealtime, NextFrame, Until, NextPhysicsStep, EndOfFrame, TaskDone };

struct TaskStateBase;  // Task.h

struct WaitRequest {
  WaitKind kind = WaitKind::NextFrame;
  double seconds = 0;
  std::function<bool()> predicate;
  std::shared_ptr<TaskStateBase> task;  // for TaskDone
  // For Until: where the engine puts what the predicate threw; the awaiter rethrows it.
  std::shared_ptr<std::exception_ptr> failure;
};

namespace internal {
struct RoutineRecord;  // engine/core/internal/Scheduler.h
}  // namespace internal

namespace detail {
// The promise of an engine Routine derives from this tag; it carries the routine's id and, while
// the engine runs it, the engine's record of it.
struct RoutinePromiseTag {
  std::uint64_t id = 0;
  internal::RoutineRecord* record = nullptr;
};

// Registers a suspended coroutine with the current engine. routine is null for tasks.
void ScheduleWait(std::coroutine_handle<> handle, RoutinePromiseTag* routine, WaitRequest request);

template <class P>
constexpr bool IsRoutinePromise = std::is_base_of_v<RoutinePromiseTag, P>;

template <class P>
RoutinePromiseTag* RoutineOf(std::coroutine_handle<P> h) {
  if constexpr (IsRoutinePromise<P>) return &h.promise();
  else return nullptr;
}
}  // namespace detail

struct WaitAwaiter {
  WaitRequest request;
  std::shared_ptr<std::exception_ptr> failure;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    failure = request.failure;
    detail::ScheduleWait(h, detail::RoutineOf(h), std::move(request));
  }
  // A wait that failed (a throwing Until predicate) throws its error into the waiting routine.
  void await_resume() const {
    if (failure && *failure) std::rethrow_exception(*failure);
  }
};

struct Wait {
  // Scaled game time.
  static WaitAwaiter Seconds(float seconds);
  // Unscaled time.
  static WaitAwaiter SecondsRealtime(float seconds);
  // Scaled game time, in milliseconds.
  static WaitAwaiter Milliseconds(int milliseconds);
  static WaitAwaiter NextFrame();
  // Tested once a frame in the routine phase, from the next frame on. A predicate that throws
  // ends the wait by throwing its error into the routine or task, which then ends with it.
  static WaitAwaiter Until(std::function<bool()> predicate);
  static WaitAwaiter NextPhysicsStep();
  static WaitAwaiter EndOfFrame();
};

}  // namespace engine
