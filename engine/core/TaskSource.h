#pragma once
// TaskSource<T>: the producer side of an engine::Task<T> that completes later, from code that is
// not a coroutine (a reply delivered to the main thread). A routine awaiting the task sees it
// done at its next poll.
//
// Threads: SetResult, SetException and Abandon run on the main thread only (they resume or
// destroy the awaiting task coroutine at once). Copies may be made and destroyed on any thread,
// as MainThreadDispatcher::Run does: its job carries copies to a worker, which copies them into
// the completion it posts and destroys its own after posting, possibly after the completion has
// run. The copies share one holder (its count is atomic). The holder's end abandons a pending
// task, which off the main thread would destroy a coroutine frame there, so a source that may be
// pending is settled or abandoned on the main thread before a last copy can go elsewhere (the
// dispatcher's completion always does one or the other).
//
// Abandon drops the awaiting task coroutine instead of resuming it (its owner is gone): the frame
// is destroyed and the task never completes. A source destroyed while still pending does the
// same, so no awaiting frame is ever left suspended for good.
#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "engine/core/Routine.h"

namespace engine {

template <class T = void>
class TaskSource {
 public:
  TaskSource() : _holder(std::make_shared<Holder>()) {}

  Task<T> GetTask() const { return Task<T>(_holder->state); }
  bool IsPending() const { return !_holder->state->done; }

  template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
  void SetResult(U value) const {
    if (!IsPending()) return;
    _holder->state->value.emplace(std::move(value));
    Finish();
  }
  template <class U = T, class = std::enable_if_t<std::is_void_v<U>>>
  void SetResult() const {
    if (!IsPending()) return;
    Finish();
  }
  void SetException(std::exception_ptr error) const {
    if (!IsPending()) return;
    _holder->state->error = std::move(error);
    Finish();
  }
  void Abandon() const { _holder->DropContinuation(); }

 private:
  using State = typename Task<T>::State;
  struct Holder {
    std::shared_ptr<State> state = std::make_shared<State>();
    void DropContinuation() {
      if (!state->done && state->continuation) std::exchange(state->continuation, {}).destroy();
    }
    ~Holder() { DropContinuation(); }
  };

  void Finish() const {
    State& st = *_holder->state;
    st.done = true;
    if (std::coroutine_handle<> next = std::exchange(st.continuation, {})) next.resume();
  }

  std::shared_ptr<Holder> _holder;
};

}  // namespace engine
