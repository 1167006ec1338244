#include "engine/core/internal/Scheduler.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/internal/SlabHeap.h"

namespace engine::internal {

namespace {

constexpr double kTimeEpsilon = 1e-6;

// An owner's records in the order they were added, linked through the records themselves from
// the head its component keeps. The first record's prevOfOwner is the last one, so appending
// needs no second head in the component; the last one's nextOfOwner is null.
template <class R>
void Link(R& r, R*& first) {
  r.nextOfOwner = nullptr;
  if (!first) {
    r.prevOfOwner = &r;
    first = &r;
    return;
  }
  R* last = first->prevOfOwner;
  last->nextOfOwner = &r;
  r.prevOfOwner = last;
  first->prevOfOwner = &r;
}

template <class R>
void Unlink(R& r, R*& first) {
  R* const next = r.nextOfOwner;
  if (&r == first) {
    first = next;
    if (next) next->prevOfOwner = r.prevOfOwner;
  } else {
    r.prevOfOwner->nextOfOwner = next;
    (next ? next : first)->prevOfOwner = r.prevOfOwner;
  }
  r.prevOfOwner = r.nextOfOwner = nullptr;
}

}  // namespace

Scheduler::~Scheduler() {
  DropWaitingTasks();
  for (TimedCall* c : _timedCalls) FreeRecord(c);
}

void Scheduler::DropWaitingTasks() {
  // Routine frames went with their owners.
  auto waits = std::move(_waits);
  _waits.clear();
  for (WaitEntry* w : waits) {
    if (!w->consumed && !w->routine && w->handle) w->handle.destroy();
    FreeRecord(w);
  }
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Routines

RoutineHandle Scheduler::StartRoutine(Component* owner, Routine routine) {
  if (!routine.Valid()) return {};
  if (!owner || !owner->gameObject()->activeInHierarchy() || owner->_destroyMarked) {
    Log::Error("Routine could not be started because the object '" +
               (owner ? owner->gameObject()->name() : std::string("?")) + "' is inactive");
    return {};
  }
  if (owner->_noLifecycle) {
    // A transform is never cleaned up as a component is, so it may own nothing that outlives it.
    Log::Error("Routine could not be started on " + owner->Describe() + ": a transform runs no routines");
    return {};
  }
  const Routine::Handle frame = routine.Release();
  auto* r = ::new (static_cast<unsigned char*>(frame.address()) - kRoutineRecordSpace) RoutineRecord();
  r->handle = frame;
  r->id = r->handle.promise().id;
  r->owner = owner;
  r->handle.promise().record = r;
  Link(*r, owner->_firstRoutine);
  const RoutineHandle handle{r->id};
  ResumeRoutine(*r);
  return handle;
}

// A routine's record lives while the routine is running (a stop asked for meanwhile waits for
// the resume to end), so it is still there when the resume returns.
void Scheduler::ResumeRoutine(RoutineRecord& r) {
  ++r.running;
  r.handle.resume();
  --r.running;
  if (r.handle.done()) {
    if (r.handle.promise().error) LogFailure("Routine of " + r.owner->Describe(), r.handle.promise().error);
    FinishRoutine(r);
  } else if (r.stopRequested && r.running == 0) {
    FinishRoutine(r);
  }
}

void Scheduler::FinishRoutine(RoutineRecord& r) {
  if (r.wait) r.wait->consumed = true;
  Unlink(r, r.owner->_firstRoutine);
  Routine::Handle h = r.handle;
  r.~RoutineRecord();  // its memory goes with the frame
  // Last: the frame's locals' destructors may start or stop other routines.
  h.destroy();
}

void Scheduler::StopRoutine(Component* owner, RoutineHandle h) {
  for (RoutineRecord* r = owner->_firstRoutine; r; r = r->nextOfOwner) {
    if (r->id != h.id) continue;
    if (r->running > 0) r->stopRequested = true;
    else FinishRoutine(*r);
    return;
  }
}

void Scheduler::StopAllRoutines(Component* owner) {
  // From the head again after each stop: a stop frees a frame, whose locals' destructors may stop
  // others. Routines running now (the caller is one of them) end when their resume returns.
  for (RoutineRecord* r = owner->_firstRoutine; r;) {
    if (r->running > 0) {
      r->stopRequested = true;
      r = r->nextOfOwner;
      continue;
    }
    FinishRoutine(*r);
    r = owner->_firstRoutine;
    while (r && r->stopRequested) r = r->nextOfOwner;
  }
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Waits

void Scheduler::ScheduleWait(std::coroutine_handle<> h, detail::RoutinePromiseTag* routine, WaitRequest request) {
  WaitEntry* w = MakeRecord<WaitEntry>();
  w->handle = h;
  w->routine = routine ? routine->record : nullptr;
  w->frameBegun = Time::frameCount();
  w->stepBegun = _fixedStepCount;
  if (request.kind == WaitKind::Seconds) w->until = Time::timeAsDouble() + request.seconds;
  if (request.kind == WaitKind::SecondsRealtime) w->until = Time::unscaledTimeAsDouble() + request.seconds;
  w->request = std::move(request);
  if (w->routine) w->routine->wait = w;
  _waits.push_back(w);
}

bool Scheduler::IsDue(const WaitEntry& w, WaitKind phaseKind) const {
  const WaitKind k = w.request.kind;
  if (phaseKind == WaitKind::NextPhysicsStep) return k == WaitKind::NextPhysicsStep && w.stepBegun < _fixedStepCount;
  if (phaseKind == WaitKind::EndOfFrame) return k == WaitKind::EndOfFrame;
  if (k == WaitKind::NextPhysicsStep || k == WaitKind::EndOfFrame) return false;
  if (w.frameBegun >= Time::frameCount()) return false;
  switch (k) {
    case WaitKind::Seconds: return Time::timeAsDouble() + kTimeEpsilon >= w.until;
    case WaitKind::SecondsRealtime: return Time::unscaledTimeAsDouble() + kTimeEpsilon >= w.until;
    case WaitKind::NextFrame: return true;
    case WaitKind::TaskDone: return w.request.task && w.request.task->done;
    case WaitKind::Until: {
      try {
        return !w.request.predicate || w.request.predicate();
      } catch (...) {
        // Resumed with the error, which the awaiter rethrows: the routine or task ends with it
        // (and its failure is logged with its origin) unless it catches it.
        if (w.request.failure) *w.request.failure = std::current_exception();
        return true;
      }
    }
    default: return false;
  }
}

void Scheduler::RunWaits(WaitKind phaseKind) {
  // Waits begun meanwhile are appended past n and wait for a later pass.
  const size_t n = _waits.size();
  for (size_t i = 0; i < n; ++i) {
    WaitEntry& w = *_waits[i];
    if (w.consumed || !IsDue(w, phaseKind)) continue;
    w.consumed = true;
    if (RoutineRecord* r = w.routine) {
      if (r->wait == &w) r->wait = nullptr;
      ResumeRoutine(*r);
    } else {
      w.handle.resume();
    }
  }
  std::erase_if(_waits, [this](WaitEntry* w) {
    if (!w->consumed) return false;
    FreeRecord(w);
    return true;
  });
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Timed calls

void Scheduler::AddTimedCall(Component* owner, const std::string& name, float delay, float rate,
                             std::function<void()> fn) {
  if (owner && owner->_noLifecycle) {
    Log::Error("Timed call '" + name + "' not made on " + owner->Describe() + ": a transform makes no timed calls");
    return;
  }
  TimedCall* call = MakeRecord<TimedCall>();
  call->owner = owner;
  call->name = name;
  call->due = Time::timeAsDouble() + std::max(0.0f, delay);
  call->rate = rate;
  call->seq = ++_timedCallSeq;
  call->fn = std::move(fn);
  if (owner) Link(*call, owner->_firstTimedCall);
  _timedCalls.push_back(call);
}

// A cancelled call runs no more and leaves its owner's list; the next pass removes it.
void Scheduler::CancelTimedCall(TimedCall& call) {
  if (call.cancelled) return;
  call.cancelled = true;
  if (call.owner) Unlink(call, call.owner->_firstTimedCall);
}

void Scheduler::CancelTimedCalls(Component* owner, const std::string* name) {
  for (TimedCall* c = owner->_firstTimedCall; c;) {
    TimedCall* next = c->nextOfOwner;
    if (!name || c->name == *name) CancelTimedCall(*c);
    c = next;
  }
}

bool Scheduler::HasTimedCall(const Component* owner, const std::string* name) const {
  for (const TimedCall* c = owner->_firstTimedCall; c; c = c->nextOfOwner)
    if (!name || c->name == *name) return true;
  return false;
}

void Scheduler::RunTimedCalls() {
  const double now = Time::timeAsDouble() + kTimeEpsilon;
  std::vector<TimedCall*> due;
  for (TimedCall* c : _timedCalls)
    if (!c->cancelled && c->due <= now) due.push_back(c);
  std::stable_sort(due.begin(), due.end(), [](const TimedCall* a, const TimedCall* b) {
    return a->due != b->due ? a->due < b->due : a->seq < b->seq;
  });
  for (TimedCall* c : due) {
    if (c->cancelled) continue;
    if (c->rate > 0) c->due += c->rate;
    else CancelTimedCall(*c);
    auto fn = c->fn;  // the call may cancel itself
    if (c->owner)
      CatchAndLog([c] { return "Timed call '" + c->name + "' of " + c->owner->Describe(); }, fn);
    else
      CatchAndLog("Timed call", fn);
  }
  std::erase_if(_timedCalls, [this](TimedCall* c) {
    if (!c->cancelled) return false;
    FreeRecord(c);
    return true;
  });
}

}  // namespace engine::internal
