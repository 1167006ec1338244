// Routines, tasks, waits and timed calls on the frame loop.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

using engine::Engine;
using engine::Routine;
using engine::Task;
using engine::Wait;

// One frame of 1/60 s. The frame numbers expected below come from this step: a 1 s wait ends in
// frame 60 and a 0.5 s wait in frame 30.
constexpr float kDt = 1 / 60.f;

// Its routines are member coroutines, so their frames refer to the host through `this`. What they
// record lives in `log` and goes away with the host.
class Host : public engine::Component {
 public:
  std::vector<std::string> log;

  // The tag is taken by value so that the coroutine frame holds its own copy. A reference to a
  // temporary string would dangle once the routine has suspended.
  Routine WaitSeconds(float s, std::string tag) {
    log.push_back(tag + ":begin@" + std::to_string(engine::Time::frameCount()));
    co_await Wait::Seconds(s);
    log.push_back(tag + ":end@" + std::to_string(engine::Time::frameCount()));
  }
  // Shared by all hosts and kept outside them, so ticks can still be counted after a host is
  // destroyed and its log can no longer be read. Tests that use it set it to zero first.
  static inline int ticksEverywhere = 0;
  // Waits before it logs, so starting it records nothing and each frame then adds one tick. It has
  // no end of its own and runs until something stops it.
  Routine Forever() {
    for (;;) {
      co_await Wait::NextFrame();
      log.push_back("tick");
      ++ticksEverywhere;
    }
  }
  // Suspends once before throwing, so the error comes out while the frame loop resumes the routine
  // and not inside StartRoutine.
  Routine Throws() {
    co_await Wait::NextFrame();
    throw std::runtime_error("routine failed");
  }
  // Takes the task by value, so the routine's frame owns it for as long as the await is pending.
  Routine AwaitTask(Task<int> t) {
    int v = co_await t;
    log.push_back("got" + std::to_string(v));
  }
  Routine WaitFor(engine::WaitAwaiter wait, std::string tag) {
    co_await wait;
    log.push_back(tag + "@" + std::to_string(engine::Time::frameCount()));
  }
  // One entry for each of three fixed steps, then the routine ends. Further steps add nothing.
  Routine PhysicsSteps() {
    for (int i = 0; i < 3; ++i) {
      co_await Wait::NextPhysicsStep();
      log.push_back("step@" + std::to_string(engine::Time::frameCount()));
    }
  }
  static bool ThrowingCondition() { throw std::runtime_error("condition broke"); }
  // The log line after the await must never be reached. The test proves that by finding the host's
  // log empty.
  Routine UntilThrows() {
    engine::WaitAwaiter wait = Wait::Until(&Host::ThrowingCondition);
    co_await wait;
    log.push_back("resumed after a failed condition");
  }
  // Silent unless logFixed is set, because other tests compare the whole log and would fail on
  // extra entries.
  void FixedUpdate() override {
    if (logFixed) log.push_back("FixedUpdate@" + std::to_string(engine::Time::frameCount()));
  }
  bool logFixed = false;
};

// Has no await, so it is already complete when the call returns its task.
Task<int> Finished() { co_return 7; }

// Called in frame 1 with 2, it completes in frame 3. With 0 it would finish without suspending.
Task<int> AfterFrames(int frames) {
  for (int i = 0; i < frames; ++i) co_await Wait::NextFrame();
  co_return frames;
}

Task<int> Failing() {
  co_await Wait::NextFrame();
  throw std::runtime_error("task failed");
}

// `log` is a plain pointer kept across suspensions, so the vector must live until the task is done
// or released.
Task<void> Chain(std::vector<std::string>* log) {
  Task<int> first = Finished();
  int a = co_await first;  // finished: no suspension
  log->push_back("a" + std::to_string(a) + "@" + std::to_string(engine::Time::frameCount()));
  Task<int> later = AfterFrames(2);
  int b = co_await later;
  log->push_back("b" + std::to_string(b) + "@" + std::to_string(engine::Time::frameCount()));
}

class RoutineTest : public ::testing::Test {
 protected:
  // Must stay declared before `host`: members are initialized in declaration order, and the
  // initializer of `host` already uses the engine.
  Engine engine;
  // Not an owning pointer. Once a test destroys the host's object, it must not be used again.
  Host* host = engine.ActiveScene().CreateGameObject("host")->AddComponent<Host>();
};

TEST_F(RoutineTest, ZeroSecondWaitEndsInALaterFrame) {
  engine.Step(kDt);  // frame 1
  // StartRoutine runs the body up to its first wait before it returns, so the begin entry is there
  // without another step.
  host->StartRoutine(host->WaitSeconds(0, "z"));
  EXPECT_EQ(host->log, (std::vector<std::string>{"z:begin@1"}));
  engine.Step(kDt);
  EXPECT_EQ(host->log, (std::vector<std::string>{"z:begin@1", "z:end@2"}));
}

TEST_F(RoutineTest, SecondsWaitEndsAtTheFirstFrameWhenTheTimeHasPassed) {
  host->StartRoutine(host->WaitSeconds(1, "s"));
  // 59 frames are about 0.983 s, just short of the 1 s wait, so the log holds only the begin
  // entry. The 60th frame completes the second.
  engine.RunFrames(59);
  EXPECT_EQ(host->log.size(), 1u);
  engine.RunFrames(1);
  EXPECT_EQ(host->log.back(), "s:end@60");
}

TEST_F(RoutineTest, StoppedRoutineRunsNoMoreCode) {
  auto h = host->StartRoutine(host->Forever());
  engine.RunFrames(2);
  host->StopRoutine(h);
  // Extra frames after the stop: a routine still alive would add three more ticks.
  engine.RunFrames(3);
  EXPECT_EQ(host->log, (std::vector<std::string>{"tick", "tick"}));
}

TEST_F(RoutineTest, RoutinesStopWhenTheObjectIsDeactivatedOrDestroyed) {
  host->StartRoutine(host->Forever());
  engine.Step(kDt);
  // Switching off ends the routine for good. Switching on again does not resume it, so the one
  // tick from the step above stays the only one.
  host->gameObject()->SetActive(false);
  host->gameObject()->SetActive(true);
  engine.RunFrames(2);
  EXPECT_EQ(host->log, (std::vector<std::string>{"tick"}));

  auto* other = engine.ActiveScene().CreateGameObject("other")->AddComponent<Host>();
  other->StartRoutine(other->Forever());
  engine::Destroy(other->gameObject());
  // Reset after the destroy, which also clears the tick of the first host. That host's routine has
  // already ended, so any count from here on would come from `other`.
  Host::ticksEverywhere = 0;
  engine.RunFrames(3);  // routines stop when Destroy is called, not at removal
  EXPECT_EQ(Host::ticksEverywhere, 0);
}

// A transform is freed with its object without the cleanup a component gets, so it may own
// nothing that would outlive it: a routine or timed call asked of it is refused and logged.
TEST_F(RoutineTest, ATransformRunsNoRoutinesAndMakesNoTimedCalls) {
  engine::Transform* t = host->transform();
  engine::LogCapture log;
  Host::ticksEverywhere = 0;
  // A refused start gives back a handle that tests false.
  EXPECT_FALSE(t->StartRoutine(host->Forever()));
  int calls = 0;
  // With no delay the call would be due at once, so the frames below would soon show it if it had
  // been accepted.
  t->InvokeRepeating("tick", 0, 0.1f, [&calls] { ++calls; });
  EXPECT_FALSE(t->IsInvoking());
  // One error for the refused routine and one for the refused timed call.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 2u);
  engine.RunFrames(3);
  engine.LoadScene("next", [](engine::Scene&) {});  // the transform goes with its object
  engine.RunFrames(3);
  EXPECT_EQ(Host::ticksEverywhere, 0);
  EXPECT_EQ(calls, 0);
}

TEST_F(RoutineTest, FailingRoutineIsLoggedAndEnds) {
  engine::LogCapture log;
  host->StartRoutine(host->Throws());
  engine.RunFrames(2);
  EXPECT_TRUE(log.ContainsFragment("routine failed"));
}

TEST_F(RoutineTest, TaskRunsAtOnceAndAFinishedTaskDoesNotSuspend) {
  std::vector<std::string> log;
  engine.Step(kDt);  // frame 1
  Task<void> t = Chain(&log);
  // Only the first half has run: Chain went past the finished task within its own call and is now
  // suspended on AfterFrames(2), begun in frame 1. That ends in frame 3, and Chain continues in
  // the same frame, hence b2@3.
  EXPECT_EQ(log, (std::vector<std::string>{"a7@1"})) << "awaiting a finished task continues synchronously";
  engine.RunFrames(2);
  EXPECT_TRUE(t.IsCompleted());
  EXPECT_EQ(log, (std::vector<std::string>{"a7@1", "b2@3"}));
}

TEST_F(RoutineTest, TaskErrorIsRethrownToTheAwaiterAndDetachedFailuresAreLogged) {
  Task<int> t = Failing();
  engine.Step(kDt);
  engine.Step(kDt);
  // An ASSERT, so that Result() is called only on a task that has really failed.
  ASSERT_TRUE(t.IsFaulted());
  EXPECT_THROW(t.Result(), std::runtime_error);

  // Capturing starts only here, so nothing logged for the first task can satisfy the check below.
  engine::LogCapture log;
  { Failing(); }  // detached
  engine.RunFrames(2);
  EXPECT_TRUE(log.ContainsFragment("task failed"));
}

TEST_F(RoutineTest, RoutineAwaitsATask) {
  // AfterFrames starts running while the argument is evaluated, before the routine does. It needs
  // two frames, and the other two show that the result is logged only once.
  host->StartRoutine(host->AwaitTask(AfterFrames(2)));
  engine.RunFrames(4);
  EXPECT_EQ(host->log, (std::vector<std::string>{"got2"}));
}

TEST_F(RoutineTest, PendingTasksAreReleasedWhenTheEngineGoesAway) {
  // Checked by the sanitizer build: no leak of the suspended frames.
  Task<int> t = AfterFrames(100);
  // The task is still suspended when the test ends. Local variables go before the fixture's
  // members, so `t` is destroyed while the engine still exists.
  EXPECT_FALSE(t.IsCompleted());
}

TEST_F(RoutineTest, UntilIsTestedOncePerFrame) {
  int tests = 0;
  struct Waiter {
    // A static function with pointer parameters, which are copied into the coroutine frame. The
    // captures of a coroutine lambda would stay in the lambda object and could be gone by the time
    // it resumes.
    static Task<void> Run(int* tests, int* done) {
      co_await Wait::Until([tests] { return ++*tests >= 3; });
      *done = engine::Time::frameCount();
    }
  };
  int done = 0;
  Task<void> t = Waiter::Run(&tests, &done);
  engine.RunFrames(5);
  EXPECT_EQ(tests, 3);
  // Also shows that the condition is not tested at the await itself: an early test would bring the
  // third one to frame 2.
  EXPECT_EQ(done, 3);
}

TEST_F(RoutineTest, AThrowingUntilConditionEndsItsRoutineOrFailsItsTask) {
  struct Waiter {
    static Task<void> Run() {
      engine::WaitAwaiter wait = Wait::Until(&Host::ThrowingCondition);
      co_await wait;
    }
  };
  engine::LogCapture log;
  host->StartRoutine(host->UntilThrows());
  // The same failure seen from a task: the routine's error goes to the log with its owner's
  // description, while the task keeps the error and throws it from Result().
  Task<void> t = Waiter::Run();
  engine.RunFrames(3);
  EXPECT_TRUE(host->log.empty()) << host->log.front();
  EXPECT_TRUE(log.Contains("Routine of " + host->Describe() + ": condition broke"));
  ASSERT_TRUE(t.IsFaulted());
  EXPECT_THROW(t.Result(), std::runtime_error);
}

// Each time wait against the clock it follows: scaled, unscaled, milliseconds of scaled time.
TEST(RoutineWaits, TimeWaitsEndAtTheFrameTheirClockReaches) {
  struct Case {
    const char* name;
    float timeScale;
    // A plain function pointer, which lambdas without captures convert to. Each wait is thus
    // created inside the loop, after that case's engine and time scale are set up.
    engine::WaitAwaiter (*wait)();
    // Counted in 1/60 s frames: 0.5 s is 30 frames, or 60 when scaled time runs at half speed, and
    // 250 ms is 15 or 30. The realtime waits stay at 30 whatever the scale.
    int endFrame;
  };
  const Case cases[] = {
      {"Seconds(0.5)", 1.0f, [] { return Wait::Seconds(0.5f); }, 30},
      {"Seconds(0.5) at half speed", 0.5f, [] { return Wait::Seconds(0.5f); }, 60},
      {"SecondsRealtime(0.5) with the clock stopped", 0.0f, [] { return Wait::SecondsRealtime(0.5f); }, 30},
      {"SecondsRealtime(0.5) at double speed", 2.0f, [] { return Wait::SecondsRealtime(0.5f); }, 30},
      {"Milliseconds(250)", 1.0f, [] { return Wait::Milliseconds(250); }, 15},
      {"Milliseconds(250) at half speed", 0.5f, [] { return Wait::Milliseconds(250); }, 30},
  };
  for (const Case& c : cases) {
    // A fresh engine for each case, so the frame count starts over and can be compared with
    // endFrame directly.
    Engine engine;
    auto* host = engine.ActiveScene().CreateGameObject("host")->AddComponent<Host>();
    engine::Time::SetTimeScale(c.timeScale);
    host->StartRoutine(host->WaitFor(c.wait(), "end"));
    // Stops one frame short to show that the wait does not end early. The single frame after it
    // pins the exact end.
    engine.RunFrames(c.endFrame - 1);
    EXPECT_TRUE(host->log.empty()) << c.name;
    engine.RunFrames(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"end@" + std::to_string(c.endFrame)})) << c.name;
    // The scale is set through a static call, so it is put back before the next case or test.
    engine::Time::SetTimeScale(1.0f);
  }
}

// 1/60 s frames against 0.02 s fixed steps: the first step falls in frame 2, then one each frame
// for a while. The wait resumes at the start of the step, before that step's FixedUpdate.
TEST_F(RoutineTest, NextPhysicsStepResumesAtTheStartOfEachFixedStep) {
  host->logFixed = true;
  host->StartRoutine(host->PhysicsSteps());
  // Frame 1 gathers 0.0167 s, less than a step. Frame 2 reaches 0.0333 s, runs one step and keeps
  // 0.0133 s. Frame 3 has 0.03 s and frame 4 has 0.0267 s, again one step each.
  engine.RunFrames(4);
  EXPECT_EQ(host->log, (std::vector<std::string>{"step@2", "FixedUpdate@2", "step@3", "FixedUpdate@3", "step@4",
                                                 "FixedUpdate@4"}));
}

TEST_F(RoutineTest, PostsFromOtherThreadsRunOnTheMainThreadInOrderInTheNextFrame) {
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::string> calls;
  bool allOnMain = true;
  // Each post copies `i`, since the loop is over by the time the posts run. The rest is captured
  // by reference and outlives the step that runs them.
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i)
      engine.PostToMainThread([&, i] {
        allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
        calls.push_back("post" + std::to_string(i) + "@" + std::to_string(engine::Time::frameCount()));
        // Thrown after the entry is recorded, so all three posts appear in `calls` and post2 shows
        // that a failure does not stop the ones behind it.
        if (i == 1) throw std::runtime_error("post failed");
      });
  });
  // Joining first means that all three posts are queued and that no other thread is running when
  // `calls` is read.
  worker.join();
  EXPECT_TRUE(calls.empty());
  engine::LogCapture log;
  engine.Step(kDt);
  EXPECT_EQ(calls, (std::vector<std::string>{"post0@1", "post1@1", "post2@1"}));
  EXPECT_TRUE(allOnMain);
  EXPECT_TRUE(log.Contains("Main-thread call: post failed"));
  engine.Step(kDt);
  EXPECT_EQ(calls.size(), 3u) << "each post runs once";
}

TEST_F(RoutineTest, TimedCallsByNameAndTheirCancel) {
  std::vector<std::string> calls;
  host->Invoke("late", 0.5f, [&] { calls.push_back("late@" + std::to_string(engine::Time::frameCount())); });
  // Due at 0.2 s, well before "late", so a cancel that failed would show up in the list below.
  host->Invoke("never", 0.2f, [&] { calls.push_back("never"); });
  EXPECT_TRUE(host->IsInvoking("never"));
  host->CancelInvoke("never");
  EXPECT_FALSE(host->IsInvoking("never"));
  EXPECT_TRUE(host->IsInvoking("late"));
  engine.RunFor(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"late@30"}));
  // A one-shot call is gone once it has run, so nothing is pending any more.
  EXPECT_FALSE(host->IsInvoking());

  host->InvokeRepeating("rep", 0.1f, 0.1f, [&] { calls.push_back("rep"); });
  engine.RunFrames(19);  // 0.3166 s: at 0.1, 0.2, 0.3
  // Without a name, it cancels every timed call of the host. The 30 frames that follow would
  // otherwise add about five more entries.
  host->CancelInvoke();
  engine.RunFrames(30);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "rep"), 3);
}

TEST_F(RoutineTest, TimedCallsEndWithTheirObject) {
  int calls = 0;
  host->Invoke("x", 0.1f, [&] { ++calls; });
  engine::Destroy(host->gameObject());
  engine.RunFor(0.5f);
  EXPECT_EQ(calls, 0);
}

// Routines and timed calls that stop, cancel or restart others of their owner (or themselves)
// from inside their own run, then the owners go. Each log is what ran; under the sanitizer a
// record left behind in an owner's index would be read after it was freed.
std::vector<std::string> gEvents;

// A free coroutine that writes to gEvents and not to a host, so its record survives the owner.
// `onStep` is kept in the frame and may be empty. When it stops this very routine, the body still
// runs on to its next wait and is not resumed from there.
Routine Steps(std::string tag, int steps, std::function<void(int)> onStep) {
  for (int i = 1; i <= steps; ++i) {
    co_await Wait::NextFrame();
    gEvents.push_back(tag + std::to_string(i));
    if (onStep) onStep(i);
  }
  gEvents.push_back(tag + " done");
}

struct OwnerScenario {
  const char* name;
  // Acts before frame 1 on A and B (objects a and b); handles holds what it started.
  std::function<void(Host* A, Host* B, std::vector<engine::RoutineHandle>& handles)> act;
  std::vector<std::string> expected;  // four frames, then whether A still invokes
};

// GoogleTest finds this by argument lookup and prints the scenario's name in place of its raw
// bytes.
void PrintTo(const OwnerScenario& s, std::ostream* os) { *os << s.name; }

class RoutineOwnerScenarios : public ::testing::TestWithParam<OwnerScenario> {};

TEST_P(RoutineOwnerScenarios, WhatRanBeforeTheOwnersWent) {
  Engine engine;
  // The list is global, so entries of the previous scenario have to be cleared.
  gEvents.clear();
  Host* A = engine.ActiveScene().CreateGameObject("a")->AddComponent<Host>();
  Host* B = engine.ActiveScene().CreateGameObject("b")->AddComponent<Host>();
  // These become empty when their object is destroyed, which lets the code below ask whether an
  // owner is still there. A and B would dangle at that point.
  engine::Ref<Host> a(A), b(B);
  std::vector<engine::RoutineHandle> handles;
  GetParam().act(A, B, handles);
  engine.RunFrames(4);
  // A destroyed or deactivated A adds no closing entry, which is why some expected lists end
  // without "idle" or "invoking".
  if (a && a->gameObject()->activeInHierarchy()) gEvents.push_back(a->IsInvoking() ? "invoking" : "idle");
  for (const engine::Ref<Host>& owner : {a, b})
    if (owner) engine::Destroy(owner->gameObject());
  // Runs on without the owners: a routine or call that was left registered would add events here
  // and break the comparison.
  engine.RunFrames(2);
  EXPECT_EQ(gEvents, GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoutineOwnerScenarios,
    ::testing::Values(
        OwnerScenario{"a routine stops itself by its handle",
                      [](Host* A, Host*, auto& handles) {
                        // The callback reads handles[0], which is filled only after StartRoutine
                        // returns. That is early enough, because Steps first waits for a frame.
                        handles.push_back(A->StartRoutine(Steps("a", 9, [A, &handles](int i) {
                          if (i == 2) A->StopRoutine(handles[0]);
                        })));
                      },
                      {"a1", "a2", "idle"}},
        OwnerScenario{"a routine stops a sibling; the sibling's wait goes with it",
                      [](Host* A, Host*, auto& handles) {
                        // Here handles[0] is the sibling "b", stored further down before any frame
                        // runs. "a" was started first and so resumes first: in frame 2 it stops
                        // "b" before b2 can be logged.
                        A->StartRoutine(Steps("a", 3, [A, &handles](int i) {
                          if (i == 2) A->StopRoutine(handles[0]);
                        }));
                        handles.push_back(A->StartRoutine(Steps("b", 9, nullptr)));
                      },
                      {"a1", "b1", "a2", "a3", "a done", "idle"}},
        OwnerScenario{"a routine stops every routine of its owner, itself included",
                      [](Host* A, Host*, auto&) {
                        // Stopping everything in frame 2 catches "b" before its turn and keeps "a"
                        // from going past a2.
                        A->StartRoutine(Steps("a", 9, [A](int i) {
                          if (i == 2) A->StopAllRoutines();
                        }));
                        A->StartRoutine(Steps("b", 9, nullptr));
                      },
                      {"a1", "b1", "a2", "idle"}},
        OwnerScenario{"a routine destroys its own object: it and its sibling stop",
                      [](Host* A, Host*, auto&) {
                        A->StartRoutine(Steps("a", 9, [A](int i) {
                          if (i == 2) engine::Destroy(A->gameObject());
                        }));
                        A->StartRoutine(Steps("b", 9, nullptr));
                      },
                      {"a1", "b1", "a2"}},
        OwnerScenario{"a routine destroys another owner while that owner's routine waits",
                      [](Host* A, Host* B, auto&) {
                        // Both waits end in frame 1, but "a" resumes first and destroys B, so even
                        // b1 never appears.
                        A->StartRoutine(Steps("a", 3, [B](int i) {
                          if (i == 1) engine::Destroy(B->gameObject());
                        }));
                        B->StartRoutine(Steps("b", 9, nullptr));
                      },
                      {"a1", "a2", "a3", "a done", "idle"}},
        OwnerScenario{"a sibling started from a step stops with the rest when the object is deactivated",
                      [](Host* A, Host*, auto&) {
                        A->StartRoutine(Steps("a", 9, [A](int i) {
                          // "c" begins its wait inside a's step, before "a" waits again, so from
                          // frame 2 on it resumes first: c1, a2, then c2, a3. Deactivation in
                          // frame 3 ends both.
                          if (i == 1) A->StartRoutine(Steps("c", 9, nullptr));
                          if (i == 3) A->gameObject()->SetActive(false);
                        }));
                      },
                      {"a1", "c1", "a2", "c2", "a3"}},
        OwnerScenario{"routines that finished leave their owner before it goes",
                      [](Host* A, Host*, auto&) {
                        A->StartRoutine(Steps("a", 1, nullptr));
                        // "c" is started in frame 2, and its first wait ends in a later frame, so
                        // the four frames leave it room for c1 and c2 only.
                        A->StartRoutine(Steps("b", 2, [A](int i) {
                          if (i == 2) A->StartRoutine(Steps("c", 9, nullptr));
                        }));
                      },
                      {"a1", "a done", "b1", "b2", "b done", "c1", "c2", "idle"}},
        OwnerScenario{"a one-shot call invokes itself again under its own name",
                      [](Host* A, Host*, auto&) {
                        // A named type, because a lambda cannot refer to itself. Passing *this
                        // hands a copy to the next call, made while the current one is still
                        // running.
                        struct Again {
                          Host* host;
                          void operator()() const {
                            gEvents.push_back("x");
                            // 0.01 s is shorter than a frame, yet the new call waits for the next
                            // frame: four frames give four entries, and a fifth call is still
                            // pending.
                            host->Invoke("x", 0.01f, *this);
                          }
                        };
                        A->Invoke("x", 0.01f, Again{A});
                      },
                      {"x", "x", "x", "x", "invoking"}},
        OwnerScenario{"a repeating call cancels itself and a due sibling by name",
                      [](Host* A, Host*, auto&) {
                        A->InvokeRepeating("r", 0.01f, 0.01f, [A] {
                          gEvents.push_back("r");
                          // Frame 1 logs r and s. In frame 2 the list reaches three entries with
                          // the second r, which then cancels both names, so s does not run
                          // although it is due in the same pass. The call "t" is untouched and
                          // still comes.
                          if (gEvents.size() > 2) {
                            A->CancelInvoke("r");
                            A->CancelInvoke("s");
                          }
                        });
                        A->InvokeRepeating("s", 0.01f, 0.01f, [] { gEvents.push_back("s"); });
                        A->Invoke("t", 0.05f, [] { gEvents.push_back("t"); });
                      },
                      {"r", "s", "r", "t", "idle"}},
        OwnerScenario{"timed calls of an owner destroyed by an earlier call of the same pass never run",
                      [](Host* A, Host* B, auto&) {
                        // All of these are due in frame 1, but "kill" was registered first. B's
                        // timed call and routine therefore log nothing, and A is idle because its
                        // one-shot call is used up.
                        A->Invoke("kill", 0.01f, [B] { engine::Destroy(B->gameObject()); });
                        B->InvokeRepeating("b", 0.01f, 0.01f, [] { gEvents.push_back("b"); });
                        B->StartRoutine(Steps("b", 9, nullptr));
                      },
                      {"idle"}}),
    [](const auto& testInfo) { return "Case" + std::to_string(testInfo.index); });

TEST_F(RoutineTest, DestroyWithADelay) {
  auto* go = engine.ActiveScene().CreateGameObject("doomed");
  engine::Ref<engine::GameObject> ref(go);
  engine::Destroy(go, 0.5f);
  // 29 frames are about 0.483 s, so the object is still there. The next frame reaches 0.5 s, the
  // object goes and the Ref turns false.
  engine.RunFrames(29);
  EXPECT_TRUE(ref);
  engine.RunFrames(1);
  EXPECT_FALSE(ref);
}

}  // namespace
