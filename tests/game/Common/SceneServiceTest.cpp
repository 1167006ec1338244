// A service reached through its interface: the claimed one first, else the first active
// implementation, never one made; a removed service leaves the slot to the next.
#include <gtest/gtest.h>

#include <cstddef>

#include "Common/SceneService.h"
#include "engine/core/Engine.h"

namespace scene_service_test {

class Counter {
 public:
  virtual ~Counter() = default;
  virtual int Count() const = 0;
};

// Claims the slot in its creation step, as the UI root does.
class ClaimingCounter : public engine::Component, public Counter {
 public:
  int Count() const override { return 1; }
  void Awake() override { SceneService<Counter>::Claim(*this); }
};

// Implements the interface without claiming: found only by the search.
class PlainCounter : public engine::Component, public Counter {
 public:
  int Count() const override { return 2; }
};

}  // namespace scene_service_test

namespace {

using scene_service_test::ClaimingCounter;
using scene_service_test::Counter;
using scene_service_test::PlainCounter;

class SceneServiceTest : public ::testing::Test {
 protected:
  template <class T>
  T* Add(const char* name, bool active = true) {
    engine::GameObject* go = engine.ActiveScene().CreateGameObject(name);
    go->SetActive(active);
    return go->AddComponent<T>();
  }
  std::size_t Objects() { return engine.ActiveScene().objects().size(); }
  engine::Engine engine;
};

TEST_F(SceneServiceTest, NoServiceIsNullAndNoneIsMade) {
  Add<PlainCounter>("hidden", false);
  const std::size_t before = Objects();
  EXPECT_EQ(SceneService<Counter>::Find(), nullptr);
  EXPECT_EQ(Objects(), before);
}

TEST_F(SceneServiceTest, TheClaimWinsOverTheSearchAndTheSearchFillsAnEmptySlot) {
  // The earlier object wakes later, so the search would meet it first.
  auto* early = Add<ClaimingCounter>("early", false);
  auto* claimer = Add<ClaimingCounter>("claimer");
  early->gameObject()->SetActive(true);
  EXPECT_EQ(SceneService<Counter>::Find(), claimer);

  engine::Destroy(claimer->gameObject());
  engine.Step(1 / 60.f);
  EXPECT_EQ(SceneService<Counter>::Find(), early);  // found by the search, which keeps it
  Add<ClaimingCounter>("late");                      // the slot is held: no claim
  EXPECT_EQ(SceneService<Counter>::Find(), early);
}

TEST_F(SceneServiceTest, ANewSceneGivesItsOwnService) {
  PlainCounter* first = nullptr;
  PlainCounter* second = nullptr;
  engine.LoadScene("one", [&](engine::Scene& s) { first = s.CreateGameObject("c")->AddComponent<PlainCounter>(); });
  ASSERT_EQ(SceneService<Counter>::Find(), first);
  EXPECT_EQ(SceneService<Counter>::Find()->Count(), 2);
  engine.LoadScene("two", [&](engine::Scene& s) { second = s.CreateGameObject("c")->AddComponent<PlainCounter>(); });
  EXPECT_EQ(SceneService<Counter>::Find(), second);
  engine.LoadScene("three", nullptr);
  EXPECT_EQ(SceneService<Counter>::Find(), nullptr);
}

}  // namespace
