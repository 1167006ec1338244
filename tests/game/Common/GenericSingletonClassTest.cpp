// Scene singleton: claim, search, creation, scene changes, and no creation during teardown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/GenericSingletonClass.h"
#include "engine/core/Engine.h"

namespace singleton_test {

class Service : public GenericSingletonClass<Service> {
 public:
  int enables = 0;
  void OnEnable() override { ++enables; }
};

// Shares Service's slot; its creation step does not call the base, so it never claims.
class NonClaimingService : public Service {
 public:
  void Awake() override {}
};

class Other : public GenericSingletonClass<Other> {};

// Asks for Other while it is being disabled (as a manager saving at unload would).
class AsksOnDisable : public engine::Component {
 public:
  std::vector<Other*>* seen = nullptr;
  void OnDisable() override { seen->push_back(Other::Instance()); }
};

}  // namespace singleton_test

namespace {

using engine::Engine;
using singleton_test::AsksOnDisable;
using singleton_test::NonClaimingService;
using singleton_test::Other;
using singleton_test::Service;

int CountNamed(const std::string& name) {
  int n = 0;
  for (engine::Scene* s : Engine::Instance().LoadedScenes())
    for (const auto& go : s->objects())
      if (go->name() == name && !go->IsMarkedForDestroy()) ++n;
  return n;
}

class SingletonTest : public ::testing::Test {
 protected:
  Service* AddService(const char* name, bool active = true) {
    auto* go = engine.ActiveScene().CreateGameObject(name);
    go->SetActive(active);
    return go->AddComponent<Service>();
  }
  Engine engine;
};

TEST_F(SingletonTest, FindsTheScenesComponentBeforeCreating) {
  Service* s = AddService("manager");
  EXPECT_EQ(Service::Instance(), s);
  EXPECT_EQ(CountNamed("Service"), 0);
}

TEST_F(SingletonTest, CreatesAnObjectNamedAfterTheClassWithoutNamespace) {
  Service* created = Service::Instance();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->gameObject()->name(), "Service");
  EXPECT_EQ(created->enables, 1);
  // The new component claimed the slot while being added: no second object.
  EXPECT_EQ(Service::Instance(), created);
  EXPECT_EQ(CountNamed("Service"), 1);
}

TEST_F(SingletonTest, InactiveComponentsAreNotFound) {
  Service* hidden = AddService("hidden", false);
  Service* s = Service::Instance();
  EXPECT_NE(s, hidden);
  EXPECT_EQ(s->gameObject()->name(), "Service");
}

TEST_F(SingletonTest, InstanceBeforeTheCreationStepReturnsTheScenesComponent) {
  Service* inScene = nullptr;
  Service* seen = nullptr;
  {
    engine::ActivationBatch batch;  // Awake of everything made here runs at its end
    inScene = AddService("manager");
    seen = Service::Instance();
    EXPECT_FALSE(inScene->HasAwoken());
  }
  EXPECT_EQ(seen, inScene);
  EXPECT_TRUE(inScene->HasAwoken());
  EXPECT_EQ(Service::Instance(), inScene);
  EXPECT_EQ(CountNamed("Service"), 0);
}

TEST_F(SingletonTest, InstanceInsideABatchWithoutAServiceCreatesOne) {
  Service* made = nullptr;
  {
    engine::ActivationBatch batch;
    made = Service::Instance();  // its Awake waits for the batch: the slot is set by Instance
  }
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(Service::Instance(), made);
  EXPECT_EQ(CountNamed("Service"), 1);
}

TEST_F(SingletonTest, FirstClaimWinsOverSearchOrder) {
  // The earlier object wakes later, so the later one claims first; the search would have met
  // the earlier one.
  Service* early = AddService("early", false);
  Service* claimer = AddService("claimer");
  early->gameObject()->SetActive(true);
  EXPECT_EQ(Service::Instance(), claimer);
  EXPECT_EQ(Service::Instance(), claimer);
  // The duplicate is left alone and runs its own lifecycle.
  EXPECT_TRUE(early->isActiveAndEnabled());
  EXPECT_EQ(early->enables, 1);
}

TEST_F(SingletonTest, DestroyedClaimLeavesTheSlotToAnotherComponent) {
  Service* first = AddService("first");
  Service* second = AddService("second");
  ASSERT_EQ(Service::Instance(), first);
  engine::Destroy(first->gameObject());
  engine.Step(1 / 60.f);
  EXPECT_EQ(Service::Instance(), second);
}

TEST_F(SingletonTest, NewSceneReturnsTheNewScenesComponent) {
  Service* one = nullptr;
  Service* two = nullptr;
  engine.LoadScene("one", [&](engine::Scene& s) { one = s.CreateGameObject("m")->AddComponent<Service>(); });
  engine::Ref<Service> oneRef(Service::Instance());
  ASSERT_EQ(oneRef.Get(), one);
  engine.LoadScene("two", [&](engine::Scene& s) { two = s.CreateGameObject("m")->AddComponent<Service>(); });
  EXPECT_FALSE(oneRef);
  EXPECT_EQ(Service::Instance(), two);
  // A scene without the service gets a fresh one.
  engine.LoadScene("three", nullptr);
  Service* three = Service::Instance();
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(three->gameObject()->scene(), &engine.ActiveScene());
}

TEST_F(SingletonTest, DerivedComponentIsFoundBySearchWithoutClaiming) {
  auto* derived = engine.ActiveScene().CreateGameObject("censor")->AddComponent<NonClaimingService>();
  EXPECT_EQ(Service::Instance(), derived);
  EXPECT_EQ(CountNamed("Service"), 0);
  // A plain Service added later does not claim either: the search already filled the slot.
  AddService("late");
  EXPECT_EQ(Service::Instance(), derived);
}

TEST(SingletonTeardown, DuringUnloadOrQuitInstanceNeverCreates) {
  struct Case {
    const char* name;
    bool otherInScene;
    bool quit;  // else a scene load unloads the scene
  };
  for (const Case c : {Case{"unload, service present", true, false}, Case{"unload, service absent", false, false},
                       Case{"quit, service present", true, true}, Case{"quit, service absent", false, true}}) {
    SCOPED_TRACE(c.name);
    Engine e2;
    std::vector<Other*> seen;
    Other* other = nullptr;
    e2.LoadScene("game", [&](engine::Scene& s) {
      s.CreateGameObject("asker")->AddComponent<AsksOnDisable>()->seen = &seen;
      if (c.otherInScene) other = s.CreateGameObject("other")->AddComponent<Other>();
    });
    e2.Step(1 / 60.f);
    if (c.quit) e2.Quit();
    else e2.LoadScene("next", nullptr);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], other);
    EXPECT_EQ(CountNamed("Other"), 0);
  }
}

}  // namespace
