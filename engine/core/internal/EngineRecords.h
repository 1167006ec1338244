#pragma once
// The engine's own bookkeeping for routines, waits and timed calls. Internal to engine/core:
// only Engine.cpp (and engine tests of its internals) include it.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/Engine.h"

namespace engine {

// The records of each owner in the order they were added, linked through the records
// themselves (R::owner, R::prevOfOwner, R::nextOfOwner): adding, removing and finding an
// owner's records cost no scan of the other owners' records.
template <class R>
class OwnerIndex {
 public:
  void Add(R& r) {
    List& l = _lists[r.owner];
    r.prevOfOwner = l.last;
    r.nextOfOwner = nullptr;
    (l.last ? l.last->nextOfOwner : l.first) = &r;
    l.last = &r;
  }
  void Remove(R& r) {
    auto it = _lists.find(r.owner);
    if (it == _lists.end()) return;
    List& l = it->second;
    (r.prevOfOwner ? r.prevOfOwner->nextOfOwner : l.first) = r.nextOfOwner;
    (r.nextOfOwner ? r.nextOfOwner->prevOfOwner : l.last) = r.prevOfOwner;
    r.prevOfOwner = r.nextOfOwner = nullptr;
    if (!l.first) _lists.erase(it);
  }
  // The owner's first record (follow nextOfOwner for the rest), null when it has none.
  R* First(const Component* owner) const {
    auto it = _lists.find(owner);
    return it == _lists.end() ? nullptr : it->second.first;
  }
  void Clear() { _lists.clear(); }

 private:
  struct List {
    R* first = nullptr;
    R* last = nullptr;
  };
  std::unordered_map<const Component*, List> _lists;
};

struct Engine::RoutineRecord {
  std::uint64_t id = 0;
  Component* owner = nullptr;
  Routine::Handle handle;
  int running = 0;
  bool stopRequested = false;
  WaitEntry* wait = nullptr;  // the wait it is suspended on, if any
  RoutineRecord* prevOfOwner = nullptr;
  RoutineRecord* nextOfOwner = nullptr;
};

struct Engine::WaitEntry {
  std::coroutine_handle<> handle;
  std::uint64_t routineId = 0;
  WaitRequest request;
  double until = 0;
  int frameBegun = 0;
  std::uint64_t stepBegun = 0;
  bool consumed = false;
};

struct Engine::TimedCall {
  Component* owner = nullptr;  // null for engine-owned calls (delayed Destroy)
  std::string name;
  double due = 0;
  float rate = -1;
  std::uint64_t seq = 0;
  std::function<void()> fn;
  bool cancelled = false;  // cancelled or run for the last time; an owner's live calls are indexed
  TimedCall* prevOfOwner = nullptr;
  TimedCall* nextOfOwner = nullptr;
};

struct Engine::OwnerIndexes {
  OwnerIndex<RoutineRecord> routines;
  OwnerIndex<TimedCall> timedCalls;
};

}  // namespace engine
