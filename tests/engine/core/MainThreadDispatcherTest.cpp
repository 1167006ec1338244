// Work on worker threads whose completions run in the frame loop, guarded by lifetime tokens.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"

namespace {

using engine::Engine;
using engine::LifetimeToken;
using engine::MainThreadDispatcher;
using engine::Task;

// Steps frames until done() or about two seconds have passed.
template <class F>
void PumpUntil(Engine& e, F done) {
  for (int i = 0; i < 400 && !done(); ++i) {
    e.Step(1 / 60.f);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

struct Flag {
  bool* destroyed;
  ~Flag() { *destroyed = true; }
};

// Awaits the work and records what it got; `frameDestroyed` tells whether the coroutine frame
// was released.
Task<void> AwaitWork(Task<int> work, std::string* out, bool* frameDestroyed) {
  Flag guard{frameDestroyed};
  try {
    int v = co_await work;
    *out = "value " + std::to_string(v);
  } catch (const std::exception& e) {
    *out = std::string("error ") + e.what();
  }
}

TEST(MainThreadDispatcher, CompletionsRunOnTheMainThreadWithValueOrError) {
  Engine e;
  engine::GameObject* owner = e.ActiveScene().CreateGameObject("owner");
  const std::thread::id mainThread = std::this_thread::get_id();
  struct Case {
    bool fails;
    std::string expected;
  } cases[] = {{false, "value 42"}, {true, "error worker failed"}};
  for (const Case& c : cases) {
    std::thread::id ranOn;
    auto work = [&ranOn, fails = c.fails]() -> int {
      ranOn = std::this_thread::get_id();
      if (fails) throw std::runtime_error("worker failed");
      return 42;
    };
    std::string got;
    bool destroyed = false;
    Task<void> t = AwaitWork(MainThreadDispatcher::Get().Run<int>(LifetimeToken(owner), work), &got, &destroyed);
    EXPECT_EQ(got, "");  // nothing before the frame loop runs the completion
    PumpUntil(e, [&] { return t.IsCompleted(); });
    EXPECT_EQ(got, c.expected);
    EXPECT_NE(ranOn, mainThread);
  }
}

TEST(MainThreadDispatcher, CompletionOfADestroyedOwnerIsDroppedAndItsAwaiterReleased) {
  Engine e;
  engine::GameObject* owner = e.ActiveScene().CreateGameObject("owner");
  std::mutex gate;
  gate.lock();  // holds the work until the owner is gone
  std::string got;
  bool destroyed = false;
  Task<void> t = AwaitWork(MainThreadDispatcher::Get().Run<int>(LifetimeToken(owner),
                                                               [&gate] {
                                                                 std::lock_guard<std::mutex> hold(gate);
                                                                 return 1;
                                                               }),
                           &got, &destroyed);
  engine::Destroy(owner);
  e.Step(1 / 60.f);
  gate.unlock();
  PumpUntil(e, [&] { return destroyed; });
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(got, "");
  EXPECT_FALSE(t.IsCompleted());
}

TEST(MainThreadDispatcher, PostedFailuresAreLoggedAndPostsAfterTheEngineAreDropped) {
  MainThreadDispatcher::Poster poster;
  {
    Engine e;
    engine::LogCapture log;
    poster = MainThreadDispatcher::Get().GetPoster();
    std::thread([&poster] { poster.Post([] { throw std::runtime_error("job broke"); }); }).join();
    bool second = false;
    EXPECT_TRUE(poster.Post([&second] { second = true; }));
    e.Step(1 / 60.f);
    EXPECT_TRUE(second);  // one failing job does not stop the others
    EXPECT_TRUE(log.ContainsFragment("job broke"));
  }
  bool ran = false;
  EXPECT_FALSE(poster.Post([&ran] { ran = true; }));
  EXPECT_FALSE(ran);
}

}  // namespace
