#pragma once
// Scheduler: the engine's routines, waits and timed calls. Internal to engine/core: the engine,
// GameObject, Component, Wait and engine tests of these internals use it.
//
// A component's routines and live timed calls are linked through the records themselves, from
// heads kept in the component, so starting, stopping, cancelling and finding those of one owner
// cost no lookup and no scan of the others'. The records live in the object heap (SlabHeap.h):
// records made one after another sit side by side, so a teardown that walks owners in creation
// order walks their records in memory order too. Main thread only.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Wait.h"
#include "engine/core/internal/ReadAhead.h"

namespace engine {
class Engine;
}  // namespace engine

namespace engine::internal {

struct WaitEntry;

// A routine's record lives in front of its coroutine frame, in the same block (Routine.cpp), so
// that stopping it touches one place in memory instead of two.
struct RoutineRecord {
  Routine::Handle handle;
  Component* owner = nullptr;
  std::uint64_t id = 0;
  int running = 0;  // resumes under way (a routine may be resumed again from its own code)
  bool stopRequested = false;
  WaitEntry* wait = nullptr;  // the wait it is suspended on, if any
  RoutineRecord* prevOfOwner = nullptr;
  RoutineRecord* nextOfOwner = nullptr;
};
// The room kept in front of each routine frame for its record (frames are aligned to 16).
inline constexpr std::size_t kRoutineRecordSpace = (sizeof(RoutineRecord) + 15) / 16 * 16;

// Records are laid out so that what stopping a routine or cancelling a call touches shares their
// first cache line.
struct WaitEntry {
  std::coroutine_handle<> handle;
  RoutineRecord* routine = nullptr;  // null for tasks; valid while the entry is not consumed
  bool consumed = false;
  int frameBegun = 0;
  std::uint64_t stepBegun = 0;
  double until = 0;
  WaitRequest request;
};

struct TimedCall {
  Component* owner = nullptr;  // null for engine-owned calls (delayed Destroy)
  TimedCall* prevOfOwner = nullptr;
  TimedCall* nextOfOwner = nullptr;
  bool cancelled = false;  // cancelled or run for the last time; an owner's live calls are linked
  float rate = -1;
  double due = 0;
  std::uint64_t seq = 0;
  std::string name;
  std::function<void()> fn;
};

class Scheduler {
 public:
  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // ---------------------------------------------------------------------------------------------
  // [SECTION] Routines

  // Runs the routine up to its first wait. Refused (logged) when the owner is inactive or marked
  // for destruction.
  RoutineHandle StartRoutine(Component* owner, Routine routine);
  void StopRoutine(Component* owner, RoutineHandle h);
  void StopAllRoutines(Component* owner);

  // ---------------------------------------------------------------------------------------------
  // [SECTION] Waits

  void ScheduleWait(std::coroutine_handle<> h, detail::RoutinePromiseTag* routine, WaitRequest request);
  // Resumes the waits of phaseKind that are due: NextPhysicsStep, EndOfFrame, or (NextFrame) the
  // routine phase's waits.
  void RunWaits(WaitKind phaseKind);
  void BeginFixedStep() { ++_fixedStepCount; }
  // Frees the frames of tasks still waiting on the loop (the engine is going): they never resume.
  void DropWaitingTasks();

  // ---------------------------------------------------------------------------------------------
  // [SECTION] Timed calls

  void AddTimedCall(Component* owner, const std::string& name, float delay, float rate, std::function<void()> fn);
  void CancelTimedCalls(Component* owner, const std::string* name);
  bool HasTimedCall(const Component* owner, const std::string* name) const;
  void RunTimedCalls();

  // For a walk over owners (ReadAhead.h): the records an owner holds (reads the owner), then the
  // frame and the wait of its first routine (reads that routine's record).
  static void ReadAheadRecords(const Component& owner) {
    if (owner._firstRoutine) ReadAhead<kRoutineRecordSpace + 128>(owner._firstRoutine);  // and the frame's start
    if (owner._firstTimedCall) ReadAhead<sizeof(TimedCall)>(owner._firstTimedCall);
  }
  static void ReadAheadRoutine(const Component& owner) {
    if (const RoutineRecord* r = owner._firstRoutine; r && r->wait) ReadAhead(r->wait);
  }

  // Stops the routines and cancels the timed calls of a component about to be freed.
  void ForgetOwner(Component* owner) {
    if (owner->_firstRoutine) StopAllRoutines(owner);
    if (owner->_firstTimedCall) CancelTimedCalls(owner, nullptr);
  }

 private:
  void ResumeRoutine(RoutineRecord& r);
  void FinishRoutine(RoutineRecord& r);
  bool IsDue(const WaitEntry& w, WaitKind phaseKind) const;
  void CancelTimedCall(TimedCall& call);

  std::vector<WaitEntry*> _waits;
  std::vector<TimedCall*> _timedCalls;
  std::uint64_t _timedCallSeq = 0;
  std::uint64_t _fixedStepCount = 0;
};

}  // namespace engine::internal
