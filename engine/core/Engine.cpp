/*
 * Drives the frame loop and guards it with one state field. Step, a Work scope and a scene load
 * each move _state away from Idle, and load or quit requests that arrive meanwhile are only
 * recorded. Once _state is back to Idle, RunQueue has to follow, or those requests stay unserved.
 * Scheduler, Lifecycle and SceneLoader do the work inside a phase, while Engine fixes the order of
 * the phases and owns the modules.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Assert.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/internal/EngineAccess.h"

namespace engine {

namespace {

Engine*& CurrentEngine() {
  static Engine* current = nullptr;
  return current;
}

constexpr double kTimeEpsilon = 1e-6;

}  // namespace

// ---------------------------------------------------------------------------------------------
// [SECTION] Construction

Engine::Engine()
    : _scheduler(std::make_unique<internal::Scheduler>()),
      _lifecycle(std::make_unique<internal::Lifecycle>(*this, *_scheduler)),
      _scenes(std::make_unique<internal::SceneLoader>(*_lifecycle)) {
  PLOVINAR_ASSERT(!CurrentEngine(), "only one Engine may exist at a time");
  // A throw here leaves the first engine registered, since ~Engine does not run for an object
  // whose constructor threw.
  if (CurrentEngine()) throw std::logic_error("only one Engine may exist at a time");
  CurrentEngine() = this;
  Time::Reset();
  Application::SetQuitting(false);
  Application::SetQuitHandler([this] { Quit(); });
}

Engine::~Engine() {
  Quit();
  _scheduler->DropWaitingTasks();
  while (!_modules.empty()) _modules.pop_back();
  _moduleIndex.clear();
  Time::Reset();
  // The handler captured this, so it must not outlive the engine.
  Application::SetQuitHandler(nullptr);
  Application::SetQuitting(false);
  // Cleared after the teardown above, so code run by it can still reach the engine through
  // Instance.
  CurrentEngine() = nullptr;
}

Engine& Engine::Instance() {
  Engine* e = CurrentEngine();
  PLOVINAR_ASSERT(e, "no Engine exists");
  if (!e) throw std::logic_error("no Engine exists");
  return *e;
}

Engine* Engine::TryInstance() { return CurrentEngine(); }

// ---------------------------------------------------------------------------------------------
// [SECTION] State and queue

Engine::Work::Work(Engine& engine, State state) {
  // When the engine is busy, _owner stays null and the destructor does nothing, so a nested Work
  // cannot end the outer one's state early.
  if (engine._state != State::Idle) return;
  engine._state = state;
  _owner = &engine;
}

Engine::Work::~Work() {
  if (!_owner) return;
  // Idle has to come before RunQueue, whose loop runs only in that state.
  _owner->_state = State::Idle;
  _owner->RunQueue();
}

// Serves requests in order of arrival, but looks for a quit before each load. If loads A and B
// wait and A's builder calls Quit, A completes, B is dropped and the quit runs.
void Engine::RunQueue() {
  while (_state == State::Idle) {
    if (_quitQueued) {
      _quitQueued = false;
      _queuedLoads.clear();
      QuitNow();
      return;
    }
    if (_queuedLoads.empty()) return;
    // The entry is moved out and erased before it runs, because its builder may call LoadScene,
    // which appends to this same vector.
    auto [name, builder] = std::move(_queuedLoads.front());
    _queuedLoads.erase(_queuedLoads.begin());
    LoadNow(name, builder);
  }
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Scenes

Scene& Engine::ActiveScene() { return _scenes->active(); }
Scene& Engine::PersistentScene() { return _scenes->persistent(); }
std::vector<Scene*> Engine::LoadedScenes() const { return _scenes->LoadedScenes(); }

void Engine::RegisterScene(const std::string& name, std::function<void(Scene&)> builder) {
  _scenes->Register(name, std::move(builder));
}

void Engine::LoadScene(const std::string& name) {
  if (const auto* builder = _scenes->Registered(name)) LoadScene(name, *builder);
}

void Engine::LoadScene(const std::string& name, std::function<void(Scene&)> builder) {
  if (IsQuitting()) return;  // nothing is loaded into a program that is going
  if (_state != State::Idle) {
    _queuedLoads.emplace_back(name, std::move(builder));
    return;
  }
  LoadNow(name, builder);
  // Serves whatever the unload or the builder asked for during LoadNow.
  RunQueue();
}

// Replaces the active scene and leaves the persistent one alone. It does not serve the queue
// itself; both callers do that afterwards.
void Engine::LoadNow(const std::string& name, const std::function<void(Scene&)>& builder) {
  _state = State::Unloading;
  _scenes->Unload(_scenes->active());
  _state = State::Loading;
  _scenes->Build(name, builder);
  _state = State::Idle;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Quitting

void Engine::Quit() {
  if (IsQuitting()) return;
  if (_state != State::Idle) {
    // Freeing now would leave the work under way walking freed objects.
    _quitQueued = true;
    return;
  }
  QuitNow();
}

// Entering Quitting first makes a nested Quit return at once and LoadScene ignore its request. The
// state never returns to Idle from here, so later Step calls do nothing.
void Engine::QuitNow() {
  _state = State::Quitting;
  Application::SetQuitting(true);
  // OnDisable across both scenes first, then destruction.
  _scenes->DisableAll(LoadedScenes());
  _scenes->Unload(_scenes->active());
  _scenes->Unload(_scenes->persistent());
  _state = State::Quit;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Application pause

void Engine::SetApplicationPaused(bool paused) {
  if (paused == _applicationPaused || HasQuit()) return;
  // Set before the handlers run, so they read the new value and a repeated call from one of them
  // returns early.
  _applicationPaused = paused;
  // Outside a frame the pass counts as one, so a quit or scene load asked for by a handler
  // waits until every component has heard the signal.
  Work work(*this, State::InFrame);
  _lifecycle->RaiseApplicationPause(paused);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Modules, posts and hooks

// Modules may be made (GetModule) inside a module hook; a pass runs over the modules that
// existed when it began, so the list can grow safely.
std::vector<Module*> Engine::ModuleSnapshot() const {
  std::vector<Module*> out;
  out.reserve(_modules.size());
  for (const auto& m : _modules) out.push_back(m.get());
  return out;
}

void Engine::AddModule(std::type_index type, std::unique_ptr<Module> m) {
  Module* raw = m.get();
  _moduleIndex[type] = raw;
  // Keeps _modules sorted by Order, with equal orders in the order they were added. With orders 0,
  // 10, 10, a new 5 lands after the 0 and a new 10 goes last.
  auto pos = std::upper_bound(_modules.begin(), _modules.end(), raw->Order(),
                              [](int order, const std::unique_ptr<Module>& x) { return order < x->Order(); });
  _modules.insert(pos, std::move(m));
}

void Engine::SetUpdateOrder(UpdateOrder order, std::uint32_t seed) {
  _order = order;
  _orderSeed = seed;
}

void Engine::PostToMainThread(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(_postMutex);
  _posted.push_back(std::move(fn));
}

void Engine::RunPosted() {
  std::vector<std::function<void()>> posted;
  {
    std::lock_guard<std::mutex> lock(_postMutex);
    // Taking the whole list under the lock and running it unlocked lets a posted call post again
    // without deadlock; that new call waits for the next frame.
    posted.swap(_posted);
  }
  for (auto& fn : posted) CatchAndLog("Main-thread call", fn);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] The frame

void Engine::Step(float dt) {
  if (HasQuit()) return;
  PLOVINAR_ASSERT(_state == State::Idle, "Engine::Step called while the engine is busy (from game code it runs)");
  if (_state != State::Idle) {
    Log::Error("Engine::Step called while the engine is busy; the frame is skipped");
    return;
  }
  _state = State::InFrame;

  // 1. Clock.
  Time::BeginFrame(dt);

  // 2. Fixed steps.
  _fixedAccumulator += Time::deltaTime();
  const double fixedDt = Time::fixedDeltaTime();
  int steps = 0;
  // The 1e-9 forgives rounding that leaves the accumulator a hair below a full step.
  while (fixedDt > 0 && _fixedAccumulator + 1e-9 >= fixedDt && steps < maxFixedStepsPerFrame) {
    _fixedAccumulator -= fixedDt;
    ++steps;
    Time::BeginFixedStep();
    _scheduler->BeginFixedStep();
    _scheduler->RunWaits(WaitKind::NextPhysicsStep);
    _lifecycle->RunFixedUpdates();
    for (Module* m : ModuleSnapshot()) m->FixedStep();
    // A separate pass, so every module in the first snapshot has finished FixedStep before any
    // AfterFixedStep runs. The fresh snapshot also includes modules made during FixedStep.
    for (Module* m : ModuleSnapshot()) m->AfterFixedStep();
    Time::EndFixedStep();
  }
  // Drops the backlog after a slow frame, so the simulation doesn't chase it over many frames.
  // With a step of 0.02, a limit of 8 and 0.5 accumulated, 0.16 is used and the remaining 0.34 is
  // cut to 0.02.
  if (steps == maxFixedStepsPerFrame && _fixedAccumulator > fixedDt) _fixedAccumulator = fixedDt;

  // 3. Input and UI pointer dispatch.
  for (Module* m : ModuleSnapshot()) m->Input();

  // 4. Start.
  _lifecycle->RunStarts();

  // 5. Timed calls.
  _scheduler->RunTimedCalls();

  // 6. Update.
  _lifecycle->RunUpdates();

  // 7. Main-thread posts, routines and tasks.
  RunPosted();
  _scheduler->RunWaits(WaitKind::NextFrame);

  // 8. Tweens, then animation.
  for (Module* m : ModuleSnapshot()) m->Animate();

  // 9. LateUpdate, render, end of frame, destruction, then the queue.
  _lifecycle->RunLateUpdates();
  for (Module* m : ModuleSnapshot()) m->Render();
  _scheduler->RunWaits(WaitKind::EndOfFrame);
  // Still InFrame here, so a load or quit requested while objects are being destroyed waits for
  // RunQueue below.
  _lifecycle->ProcessDestroyQueue();
  _lifecycle->CompactLists();

  _state = State::Idle;
  RunQueue();
}

void Engine::RunFrames(int frames, float dt) {
  for (int i = 0; i < frames && !HasQuit(); ++i) Step(dt);
}

// Steps until the unscaled clock has advanced by seconds. The kTimeEpsilon margin avoids an extra
// frame when summed frame times end just short of the target.
void Engine::RunFor(float seconds, float dt) {
  // Unscaled, so a time scale of 0 cannot stall it.
  const double end = Time::unscaledTimeAsDouble() + seconds - kTimeEpsilon;
  while (Time::unscaledTimeAsDouble() < end && !HasQuit()) Step(dt);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Free functions

void Destroy(Object* obj) {
  if (Engine* e = Engine::TryInstance()) internal::EngineAccess::LifecycleOf(*e).MarkForDestroy(obj);
}

void Destroy(Object* obj, float delay) {
  if (Engine* e = Engine::TryInstance()) {
    internal::Lifecycle& lifecycle = internal::EngineAccess::LifecycleOf(*e);
    // A zero or negative delay acts like Destroy without one.
    if (delay <= 0) lifecycle.MarkForDestroy(obj);
    else lifecycle.DestroyAfter(obj, delay);
  }
}

void DontDestroyOnLoad(GameObject* go) {
  if (Engine* e = Engine::TryInstance(); e && go) internal::EngineAccess::ScenesOf(*e).MoveToPersistent(go);
}

}  // namespace engine
