// Multicast rules of Delegate and SceneEvent.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Log.h"

namespace {

// Two handlers of the same signature let a test tell matching by target from matching by handler.
// The log is borrowed and must outlive the listener.
struct Listener {
  std::vector<std::string>* log;
  std::string name;
  void OnInt(int v) { log->push_back(name + std::to_string(v)); }
  void Other(int v) { log->push_back(name + "other" + std::to_string(v)); }
};

TEST(Delegate, RaiseWithoutSubscribersDoesNothing) {
  engine::Delegate<int> d;
  EXPECT_TRUE(d.Empty());
  d.Invoke(1);
  // The plus turns the lambda into a plain function pointer. Removing from an empty list is
  // allowed and does nothing.
  d.Remove(+[](int) {});
  EXPECT_EQ(d.Count(), 0);
}

TEST(Delegate, SubscribedTwiceRunsTwiceAndOneRemovalLeavesOne) {
  std::vector<std::string> log;
  Listener a{&log, "a"};
  engine::Delegate<int> d;
  d.Add<&Listener::OnInt>(&a);
  d.Add<&Listener::OnInt>(&a);
  d.Invoke(1);
  d.Remove<&Listener::OnInt>(&a);
  d.Invoke(2);
  // Two entries answer raise 1, and the single one left answers raise 2.
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "a1", "a2"}));
}

TEST(Delegate, RemoveTakesTheLastMatchingEntryAndMatchesTargetAndHandler) {
  std::vector<std::string> log;
  Listener a{&log, "a"}, b{&log, "b"};
  engine::Delegate<int> d;
  d.Add<&Listener::OnInt>(&a);
  d.Add<&Listener::OnInt>(&b);
  d.Add<&Listener::Other>(&a);
  d.Add<&Listener::OnInt>(&a);
  d.Remove<&Listener::OnInt>(&a);  // the last a.OnInt goes
  d.Remove<&Listener::Other>(&b);  // not there: nothing changes
  d.Invoke(0);
  // The order tells which entry went. Had the first a.OnInt been removed, the log would read b0,
  // aother0, a0.
  EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "aother0"}));
}

TEST(Delegate, RaiseWalksTheListItBeganWith) {
  std::vector<std::string> log;
  engine::Delegate<int> d;
  // Only the addresses of these matter: they are the keys by which entries are removed.
  int key1 = 0, key2 = 0, key3 = 0;
  d.AddKeyed(&key1, [&](int v) {
    log.push_back("first" + std::to_string(v));
    d.RemoveKeyed(&key2);                                         // still called by this raise
    d.AddKeyed(&key3, [&](int w) { log.push_back("late" + std::to_string(w)); });  // not by this one
  });
  d.AddKeyed(&key2, [&](int v) { log.push_back("second" + std::to_string(v)); });
  // Raise 1 still calls the second handler although the first has just removed it, and it leaves
  // out the late one. Raise 2 begins with first and late, and adds another late that it does not
  // call itself.
  d.Invoke(1);
  d.Invoke(2);
  // Raise 2 calls the handler added during raise 1, not the one added during raise 2.
  EXPECT_EQ(log, (std::vector<std::string>{"first1", "second1", "first2", "late2"}));
}

TEST(Delegate, ReentrantRaise) {
  std::vector<int> seen;
  engine::Delegate<int> d;
  int key = 0;
  d.AddKeyed(&key, [&](int v) {
    seen.push_back(v);
    // The nested raise runs to its end inside the handler, and the bound stops it at 3.
    if (v < 3) d.Invoke(v + 1);
  });
  d.Invoke(1);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST(Delegate, AHandlerThatDestroysItsDelegateLetsTheRaiseFinish) {
  // The raise holds the list it began with, so the entries after the handler still run although
  // the delegate (and its hold on the list) is gone; the sanitizer build checks the memory.
  std::vector<std::string> log;
  Listener a{&log, "a"};
  // Held by pointer so that a handler can destroy the delegate while it is being raised.
  auto d = std::make_unique<engine::Delegate<int>>();
  int key = 0;
  d->AddKeyed(&key, [&](int v) {
    log.push_back("destroy" + std::to_string(v));
    d.reset();
  });
  d->Add<&Listener::OnInt>(&a);
  d->InvokeGuarded("raise", 7);
  EXPECT_EQ(log, (std::vector<std::string>{"destroy7", "a7"}));
}

TEST(Delegate, GuardedRaiseLogsAThrowingHandlerAndRunsTheRest) {
  std::vector<std::string> log;
  Listener a{&log, "a"};
  engine::Delegate<int> d;
  // The throwing handlers are first and third with a working one after each, so the raise has to
  // recover twice and not just once.
  d.Add(+[](int) { throw std::runtime_error("first fails"); });
  d.Add<&Listener::OnInt>(&a);
  d.AddKeyed(&log, [](int) { throw std::runtime_error("third fails"); });
  d.Add<&Listener::Other>(&a);
  engine::LogCapture capture;
  // The label may also be a callable that builds the text, where the raise above passes a literal.
  d.InvokeGuarded([] { return std::string("Raise of test"); }, 5);
  EXPECT_EQ(log, (std::vector<std::string>{"a5", "aother5"}));
  EXPECT_EQ(capture.Texts(engine::LogLevel::Error).size(), 2u);
  EXPECT_TRUE(capture.ContainsFragment("Raise of test"));
  EXPECT_TRUE(capture.ContainsFragment("first fails"));
  EXPECT_TRUE(capture.ContainsFragment("third fails"));
}

TEST(SceneEvent, RemoveAllListenersKeepsSceneBoundOnes) {
  std::vector<std::string> log;
  engine::SceneEvent<> e;
  // Scene-bound listeners are added without a key, those from code with one, and
  // RemoveAllListeners clears only the latter.
  e.AddPersistentListener([&] { log.push_back("scene"); });
  int key = 0;
  e.AddListener(&key, [&] { log.push_back("code"); });
  e.Invoke();
  e.RemoveAllListeners();
  e.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"scene", "code", "scene"}));
}

}  // namespace
