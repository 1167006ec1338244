// Broken engine contracts (programming errors): where assertions are on (debug and sanitizer
// builds) each aborts with its message; elsewhere the documented fallback applies.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/core/internal/EngineAccess.h"

namespace {

using engine::Engine;

// Calls Step again while the outer Step is still running its Update pass.
class StepsFromUpdate : public engine::Component {
 public:
  void Update() override { Engine::Instance().Step(1 / 60.f); }
};

// One row holds both sides of a contract; the build decides which of breach and fallback runs.
struct Contract {
  const char* name;
  std::function<void()> breach;
  // EXPECT_DEATH matches this as a regular expression against the child's error output, so a dot
  // in it matches any character.
  const char* message;        // printed when the assertion aborts
  std::function<void()> fallback;  // checks the release behaviour (assertions off)
};

// Found by googletest through argument-dependent lookup, so it must stay in Contract's namespace.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const Contract& c, std::ostream* os) { *os << c.name; }

class EngineContracts : public ::testing::TestWithParam<Contract> {};

TEST_P(EngineContracts, AssertOrFallBack) {
  const Contract& c = GetParam();
#if !defined(NDEBUG) || defined(PLOVINAR_ASSERTS)
  // The child process re-executes the test binary instead of only forking, which matters if other
  // threads are running at that moment.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The breach runs in the child, so an engine it leaves half built does not touch this process.
  EXPECT_DEATH(c.breach(), c.message);
#else
  c.fallback();
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Table, EngineContracts,
    ::testing::Values(
        Contract{"two engines at once",
                 [] {
                   Engine first;
                   Engine second;
                 },
                 "only one Engine may exist at a time",
                 [] {
                   Engine first;
                   // "first" is still alive here, so the constructor of "second" throws and no
                   // second object comes to exist.
                   EXPECT_THROW(Engine second, std::logic_error);
                 }},
        Contract{"no engine", [] { Engine::Instance(); }, "no Engine exists",
                 [] { EXPECT_THROW(Engine::Instance(), std::logic_error); }},
        Contract{"a task's result read before it finished",
                 [] { engine::Task<int>(std::make_shared<engine::Task<int>::State>()).Result(); },
                 "Task.Result read before the task finished",
                 [] {
                   // The state is freshly made and nobody completes it, so Result has no value to
                   // give. The next check repeats this for a task without a value.
                   EXPECT_THROW(engine::Task<int>(std::make_shared<engine::Task<int>::State>()).Result(),
                                std::logic_error);
                   EXPECT_THROW(engine::Task<>(std::make_shared<engine::Task<>::State>()).Result(), std::logic_error);
                 }},
        Contract{"an activation batch ended that was not begun",
                 [] {
                   Engine e;
                   engine::internal::EngineAccess::LifecycleOf(e).EndActivationBatch();
                 },
                 "EndActivationBatch without a batch begun",
                 [] {
                   Engine e;
                   // The unmatched end must leave no trace: if it were counted, it could cancel
                   // out the batch below, and Awake would run inside AddComponent.
                   engine::internal::EngineAccess::LifecycleOf(e).EndActivationBatch();
                   // Ignored: the next batch still holds back its components' Awake.
                   auto* go = e.ActiveScene().CreateGameObject("a");
                   engine::Component* c = nullptr;
                   {
                     engine::ActivationBatch batch;
                     c = go->AddComponent<engine::Component>();
                     EXPECT_FALSE(c->HasAwoken());
                   }
                   // The batch ended with the inner scope, which released the Awake it held back.
                   EXPECT_TRUE(c->HasAwoken());
                 }},
        Contract{"a frame stepped from inside a frame",
                 [] {
                   Engine e;
                   e.ActiveScene().CreateGameObject("a")->AddComponent<StepsFromUpdate>();
                   e.Step(1 / 60.f);
                 },
                 "Engine::Step called while the engine is busy",
                 [] {
                   Engine e;
                   e.ActiveScene().CreateGameObject("a")->AddComponent<StepsFromUpdate>();
                   engine::LogCapture log;
                   e.Step(1 / 60.f);
                   EXPECT_TRUE(log.ContainsFragment("Engine::Step called while the engine is busy"));
                   // Only the outer Step counts; had the inner one run as a frame, this would read
                   // 2.
                   EXPECT_EQ(engine::Time::frameCount(), 1);  // the inner frame was skipped
                 }}),
    [](const auto& testInfo) { return "Case" + std::to_string(testInfo.index); });

}  // namespace
