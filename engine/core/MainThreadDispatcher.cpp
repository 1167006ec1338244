/*
 * Feeds jobs through a locked queue to a fixed set of workers, and sends results back through a
 * gate shared with every poster. The gate's engine pointer tells a poster whether the main thread
 * can still be reached.
 */
#include "engine/core/MainThreadDispatcher.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace engine {

bool MainThreadDispatcher::Poster::Post(std::function<void()> fn) const {
  if (!_gate) return false;
  std::lock_guard<std::mutex> lock(_gate->mutex);
  if (!_gate->engine) return false;
  // The post happens with the gate still locked, so the destructor cannot clear the pointer
  // between the check and this call.
  _gate->engine->PostToMainThread(std::move(fn));
  return true;
}

bool MainThreadDispatcher::Poster::Post(LifetimeToken token, std::function<void()> fn) const {
  return Post([token = std::move(token), fn = std::move(fn)] {
    if (token.IsAlive()) fn();
  });
}

MainThreadDispatcher::MainThreadDispatcher() : _gate(std::make_shared<Poster::Gate>()) {
  _gate->engine = &Engine::Instance();
  // Workers start last, since a job that throws posts through the gate.
  for (int i = 0; i < kWorkers; ++i) _workers.emplace_back([this] { WorkerLoop(); });
}

MainThreadDispatcher::~MainThreadDispatcher() {
  std::deque<std::function<void()>> unstarted;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _stopping = true;
    unstarted.swap(_jobs);
  }
  // Dropped jobs are destroyed outside the lock, so a destructor of something they captured may
  // call Enqueue without deadlock.
  unstarted.clear();
  _wake.notify_all();
  for (std::thread& t : _workers) t.join();
  std::lock_guard<std::mutex> lock(_gate->mutex);
  // Cleared only after the joins, so that each worker's last job can still post its completion.
  _gate->engine = nullptr;
}

MainThreadDispatcher& MainThreadDispatcher::Get() { return Engine::Instance().GetModule<MainThreadDispatcher>(); }

void MainThreadDispatcher::Enqueue(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_stopping) return;
    _jobs.push_back(std::move(job));
  }
  _wake.notify_one();
}

void MainThreadDispatcher::WorkerLoop() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> lock(_mutex);
      _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
      if (_stopping) return;
      job = std::move(_jobs.front());
      _jobs.pop_front();
    }
    // An exception that left the thread's function would end the whole process.
    try {
      job();
    } catch (...) {
      // Logging belongs to the main thread.
      GetPoster().Post([error = std::current_exception()] {
        Log::Error("Worker job: " + DescribeException(error));
      });
    }
  }
}

}  // namespace engine
