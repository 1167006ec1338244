#pragma once
// The engine's own bookkeeping for routines, waits and timed calls. Internal to engine/core:
// only Engine.cpp (and engine tests of its internals) include it.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

struct Engine::RoutineRecord {
  std::uint64_t id = 0;
  Component* owner = nullptr;
  Routine::Handle handle;
  int running = 0;
  bool stopRequested = false;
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
  bool cancelled = false;
};

}  // namespace engine
