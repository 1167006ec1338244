#pragma once
// EngineAccess: the calls into the engine's internals that only the core's own classes make
// (GameObject, Component, Transform, ActivationBatch, the waits and the free functions of
// Engine.h), and engine tests of these internals. Internal to engine/core.
#include "engine/core/Engine.h"
#include "engine/core/internal/Lifecycle.h"
#include "engine/core/internal/SceneLoader.h"
#include "engine/core/internal/Scheduler.h"

namespace engine::internal {

struct EngineAccess {
  static Scheduler& SchedulerOf(Engine& e) { return *e._scheduler; }
  static Lifecycle& LifecycleOf(Engine& e) { return *e._lifecycle; }
  static SceneLoader& ScenesOf(Engine& e) { return *e._scenes; }
};

// The parts of the running engine (asserted to exist).
inline Scheduler& RunningScheduler() { return EngineAccess::SchedulerOf(Engine::Instance()); }
inline Lifecycle& RunningLifecycle() { return EngineAccess::LifecycleOf(Engine::Instance()); }

}  // namespace engine::internal
