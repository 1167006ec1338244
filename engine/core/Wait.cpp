#include "engine/core/Wait.h"

#include "engine/core/internal/EngineAccess.h"

namespace engine {

namespace detail {

void ScheduleWait(std::coroutine_handle<> handle, RoutinePromiseTag* routine, WaitRequest request) {
  internal::RunningScheduler().ScheduleWait(handle, routine, std::move(request));
}

}  // namespace detail

namespace {
WaitAwaiter Make(WaitKind kind, double seconds = 0, std::function<bool()> pred = {}) {
  WaitAwaiter a;
  a.request.kind = kind;
  a.request.seconds = seconds;
  a.request.predicate = std::move(pred);
  return a;
}
}  // namespace

WaitAwaiter Wait::Seconds(float seconds) { return Make(WaitKind::Seconds, seconds); }
WaitAwaiter Wait::SecondsRealtime(float seconds) { return Make(WaitKind::SecondsRealtime, seconds); }
// Dividing by 1000.0 keeps the fraction: 250 ms becomes 0.25 s.
WaitAwaiter Wait::Milliseconds(int milliseconds) { return Make(WaitKind::Seconds, milliseconds / 1000.0); }
WaitAwaiter Wait::NextFrame() { return Make(WaitKind::NextFrame); }
WaitAwaiter Wait::Until(std::function<bool()> predicate) {
  WaitAwaiter a = Make(WaitKind::Until, 0, std::move(predicate));
  // Shared because await_suspend moves the request away; the awaiter keeps its own pointer for
  // await_resume.
  a.request.failure = std::make_shared<std::exception_ptr>();
  return a;
}
WaitAwaiter Wait::NextPhysicsStep() { return Make(WaitKind::NextPhysicsStep); }
WaitAwaiter Wait::EndOfFrame() { return Make(WaitKind::EndOfFrame); }

}  // namespace engine
