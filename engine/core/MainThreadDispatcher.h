#pragma once
// MainThreadDispatcher: work on other threads, completions on the main thread.
//
// Work handed to Run executes on one of the dispatcher's worker threads; its result (or the
// error it threw) is posted back and runs in the frame loop's main-thread phase (Engine.h), where
// each posted job's failure is caught and logged. Every completion carries the lifetime token of
// the object that started the work: when that object is gone by the time the completion runs,
// the completion is dropped (an awaiting coroutine is destroyed, not resumed).
//
// A Poster may be kept by any thread and outlive the engine: once the dispatcher is gone its
// posts are dropped. The dispatcher is an engine module (Get() makes it on first use); its
// destruction with the engine stops taking work and joins the workers after their current job.
//
// Threads: Get, Run and GetPoster on the main thread; Enqueue and a Poster's Post from any thread;
// the jobs run on the workers.
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TaskSource.h"

namespace engine {

// The lifetime of the object that started some work. Copyable on any thread; read on the main
// thread only. A token made from null is never alive.
class LifetimeToken {
 public:
  LifetimeToken() = default;
  explicit LifetimeToken(const Object* owner) : _owner(const_cast<Object*>(owner)) {}
  bool IsAlive() const { return static_cast<bool>(_owner); }

 private:
  Ref<Object> _owner;
};

class MainThreadDispatcher : public Module {
 public:
  // Hands jobs to the main thread of the engine that made it, while that engine lives.
  class Poster {
   public:
    Poster() = default;
    // False (and fn is dropped) when the dispatcher is gone.
    bool Post(std::function<void()> fn) const;
    // Runs fn on the main thread only when token is still alive then.
    bool Post(LifetimeToken token, std::function<void()> fn) const;

   private:
    friend class MainThreadDispatcher;
    struct Gate {
      std::mutex mutex;
      Engine* engine = nullptr;
    };
    explicit Poster(std::shared_ptr<Gate> gate) : _gate(std::move(gate)) {}
    std::shared_ptr<Gate> _gate;
  };

  static constexpr int kWorkers = 4;

  MainThreadDispatcher();
  ~MainThreadDispatcher() override;

  // The engine's dispatcher, made on first use (main thread).
  static MainThreadDispatcher& Get();

  Poster GetPoster() const { return Poster(_gate); }

  // Runs work on a worker thread; the task completes on the main thread with its result or its
  // error, unless token's object is gone by then (the task is then dropped).
  template <class T>
  Task<T> Run(LifetimeToken token, std::function<T()> work);

  // Runs job on a worker thread (no completion).
  void Enqueue(std::function<void()> job);

 private:
  void WorkerLoop();

  std::shared_ptr<Poster::Gate> _gate;
  std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<std::function<void()>> _jobs;
  bool _stopping = false;
  std::vector<std::thread> _workers;
};

template <class T>
Task<T> MainThreadDispatcher::Run(LifetimeToken token, std::function<T()> work) {
  TaskSource<T> source;
  Task<T> task = source.GetTask();
  Enqueue([poster = GetPoster(), token, source, work = std::move(work)]() mutable {
    std::function<void()> finish;
    try {
      if constexpr (std::is_void_v<T>) {
        work();
        finish = [source] { source.SetResult(); };
      } else {
        finish = [source, value = work()]() mutable { source.SetResult(std::move(value)); };
      }
    } catch (...) {
      finish = [source, error = std::current_exception()] { source.SetException(error); };
    }
    poster.Post([token, source, finish = std::move(finish)] {
      if (token.IsAlive()) finish();
      else source.Abandon();
    });
  });
  return task;
}

}  // namespace engine
