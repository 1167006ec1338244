// String-keyed event bus: records, owners, triggers and the manager's map.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Common/Utils/SimpleEventManager.h"
#include "engine/core/Engine.h"

namespace {

using engine::Ref;
using Log = std::vector<std::string>;

// Each test gets a fresh fixture, so it starts with a new engine, a scene without a manager and an
// empty log. The tests subscribe through the static calls, and nearly every callback appends to
// the one shared log. Comparing the whole log therefore checks who was called, how often, in what
// order and with which number.
class SimpleEventManagerTest : public ::testing::Test {
 protected:
  engine::GameObject* Object(const char* name) { return engine.ActiveScene().CreateGameObject(name); }
  // The pointer form of any_cast gives null instead of throwing when the data holds no int, so a
  // trigger without data logs the bare tag. With tag "a", a trigger with 3 logs "a3" and one
  // without data logs "a". The callback keeps a pointer to the fixture and writes to its log.
  SimpleEventListenData::Callback Record(const std::string& tag) {
    return [this, tag](const std::any& data) {
      const int* n = std::any_cast<int>(&data);
      log.push_back(n ? tag + std::to_string(*n) : tag);
    };
  }
  engine::Engine engine;
  Log log;
};

// The same callback added twice by listener makes two records and is called twice. The shared
// record is the same object in both calls, so it is kept once, and one trigger logs a, a, r.
TEST_F(SimpleEventManagerTest, TheFirstFormAddsARecordEachTimeTheSecondKeepsOneRecord) {
  auto* a = Object("a");
  const auto cb = Record("a");
  SimpleEventManager::StartListening("knock", a, cb);
  SimpleEventManager::StartListening("knock", a, cb);
  auto record = std::make_shared<SimpleEventListenData>(a, Record("r"));
  SimpleEventManager::StartListening("knock", record);
  SimpleEventManager::StartListening("knock", record);
  SimpleEventManager::TriggerEvent("knock");
  EXPECT_EQ(log, (Log{"a", "a", "r"}));
}

TEST_F(SimpleEventManagerTest, StaticOperationsCreateTheManagerWhenTheSceneHasNone) {
  // The fixture adds no manager, so this first call has to create one. The object is then found by
  // name, and the later trigger must reach that same manager for "a3" to appear.
  SimpleEventManager::StartListening("knock", Object("a"), Record("a"));
  EXPECT_NE(engine.ActiveScene().Find("SimpleEventManager"), nullptr);
  SimpleEventManager::TriggerEvent("knock", 3);
  EXPECT_EQ(log, (Log{"a3"}));
}

TEST_F(SimpleEventManagerTest, TriggersPassTheirDataInSubscriptionOrder) {
  auto* a = Object("a");
  auto* b = Object("b");
  // Listener b subscribes first although its object was created second, so the expected order can
  // only come from the order of subscription.
  SimpleEventManager::StartListening("coins", b, Record("b"));
  SimpleEventManager::StartListening("coins", a, Record("a"));
  // This record sits in the list of "coins" during both triggers and has to be passed over,
  // neither failing nor adding a line.
  SimpleEventManager::StartListening("coins", std::make_shared<SimpleEventListenData>(a, nullptr));  // no callback
  SimpleEventManager::StartListening("other", a, Record("other"));
  SimpleEventManager::TriggerEvent("coins", 5);
  SimpleEventManager::TriggerEvent("coins");
  // A name without any records is accepted by the trigger and by the stop below: nothing is logged
  // or thrown.
  SimpleEventManager::TriggerEvent("never subscribed");
  SimpleEventManager::StopListening("never subscribed", a);
  EXPECT_EQ(log, (Log{"b5", "a5", "b", "a"}));
}

// The records of a lie on both sides of b's record. Removal must go on past the first match and
// still leave b, and a's record on "f" must survive.
TEST_F(SimpleEventManagerTest, StopListeningRemovesEveryRecordOfTheListenerOnThatEventOnly) {
  auto* a = Object("a");
  auto* b = Object("b");
  SimpleEventManager::StartListening("e", a, Record("a1"));
  SimpleEventManager::StartListening("e", b, Record("b"));
  SimpleEventManager::StartListening("e", a, Record("a2"));
  SimpleEventManager::StartListening("f", a, Record("fa"));
  SimpleEventManager::StopListening("e", a);
  SimpleEventManager::TriggerEvent("e");
  SimpleEventManager::TriggerEvent("f");
  EXPECT_EQ(log, (Log{"b", "fa"}));
}

TEST_F(SimpleEventManagerTest, StopListeningWithAnUnsetListenerRemovesDestroyedListeners) {
  auto* gone1 = Object("gone1");
  auto* gone2 = Object("gone2");
  auto* alive = Object("alive");
  SimpleEventManager::StartListening("e", gone1, Record("gone1"));
  SimpleEventManager::StartListening("e", alive, Record("alive"));
  SimpleEventManager::StartListening("e", gone2, Record("gone2"));
  engine::Destroy(gone1);
  engine::Destroy(gone2);
  // A frame runs between the Destroy calls and the trigger, so both owners are really gone when
  // their records are used.
  engine.Step(1 / 60.f);
  SimpleEventManager::TriggerEvent("e");  // records outlive their owners until removed
  EXPECT_EQ(log, (Log{"gone1", "alive", "gone2"}));
  log.clear();
  // A reference to a destroyed object counts as unset, so an empty Ref matches the records of both
  // destroyed owners. The record of the living one does not match and stays.
  SimpleEventManager::StopListening("e", Ref<engine::GameObject>());
  SimpleEventManager::TriggerEvent("e");
  EXPECT_EQ(log, (Log{"alive"}));
}

TEST_F(SimpleEventManagerTest, AfterStopAllListenersNoEventCallsAnyone) {
  auto* a = Object("a");
  SimpleEventManager::StartListening("e", a, Record("e"));
  SimpleEventManager::StartListening("f", a, Record("f"));
  SimpleEventManager::StopAllListeners();
  SimpleEventManager::TriggerEvent("e");
  SimpleEventManager::TriggerEvent("f", 1);
  EXPECT_TRUE(log.empty());
  // The bus stays usable after being emptied. Exactly one line is expected, so the old record on
  // "e" must not come back with the new one.
  SimpleEventManager::StartListening("e", a, Record("again"));
  SimpleEventManager::TriggerEvent("e");
  EXPECT_EQ(log, (Log{"again"}));
}

TEST_F(SimpleEventManagerTest, ACallbackThatThrowsStopsTheTriggerAndReachesTheCaller) {
  auto* a = Object("a");
  SimpleEventManager::StartListening("e", a, Record("first"));
  // The manager does not catch this exception. The record before it has already run, the one after
  // it is never reached, and the caller of TriggerEvent gets the error.
  SimpleEventManager::StartListening("e", a, [](const std::any&) { throw std::runtime_error("callback failed"); });
  SimpleEventManager::StartListening("e", a, Record("after"));
  EXPECT_THROW(SimpleEventManager::TriggerEvent("e"), std::runtime_error);
  EXPECT_EQ(log, (Log{"first"}));
}

TEST_F(SimpleEventManagerTest, WorksWithAManagerThatWasNeverEnabled) {
  SimpleEventManager* m;
  {
    // The batch holds activation back until the block ends. Without it the component would be
    // enabled as soon as it was added, and OnEnable would have run before SetEnabled(false).
    engine::ActivationBatch batch;
    m = Object("bus")->AddComponent<SimpleEventManager>();
    m->SetEnabled(false);  // OnEnable never runs
  }
  // The disabled manager must still be the one the static calls find. If they created a second
  // one, the rest of the test would say nothing about m.
  ASSERT_EQ(SimpleEventManager::Instance(), m);
  auto* a = Object("a");
  // Stopping and triggering come before the first subscription on purpose: both must work on a
  // manager whose OnEnable has set nothing up.
  SimpleEventManager::StopListening("e", a);
  SimpleEventManager::TriggerEvent("e");
  SimpleEventManager::StartListening("e", a, Record("a"));
  SimpleEventManager::TriggerEvent("e", 2);
  EXPECT_EQ(log, (Log{"a2"}));
  // Enabling it later keeps the subscriptions.
  m->SetEnabled(true);
  SimpleEventManager::TriggerEvent("e", 3);
  EXPECT_EQ(log, (Log{"a2", "a3"}));
}

// Changes made by a callback count from the next trigger on. The first trigger calls a and then b,
// although a has just removed b, and c stays silent although it is already subscribed.
TEST_F(SimpleEventManagerTest, ATriggerWalksTheListItBeganWith) {
  auto* a = Object("a");
  auto* b = Object("b");
  auto* c = Object("c");
  SimpleEventManager::StartListening("e", a, [&](const std::any&) {
    log.push_back("a");
    SimpleEventManager::StopListening("e", b);                // b still runs in this trigger
    SimpleEventManager::StartListening("e", c, Record("c"));  // c only from the next one
  });
  SimpleEventManager::StartListening("e", b, Record("b"));
  SimpleEventManager::TriggerEvent("e");
  EXPECT_EQ(log, (Log{"a", "b"}));
  log.clear();
  // Listener a has to go before the second trigger, or its callback would run again and add
  // another record for c. With a and b removed, only c is left.
  SimpleEventManager::StopListening("e", a);
  SimpleEventManager::TriggerEvent("e");
  EXPECT_EQ(log, (Log{"c"}));
  // Emptying the whole bus from inside a trigger is safe too.
  log.clear();
  SimpleEventManager::StartListening("g", a, [&](const std::any&) {
    log.push_back("stop all");
    SimpleEventManager::StopAllListeners();
  });
  SimpleEventManager::StartListening("g", b, Record("b"));
  // The first trigger empties the bus in its first callback and still goes on to b. The second
  // finds no records, so the log holds a single pair.
  SimpleEventManager::TriggerEvent("g");
  SimpleEventManager::TriggerEvent("g");
  EXPECT_EQ(log, (Log{"stop all", "b"}));
}

}  // namespace
