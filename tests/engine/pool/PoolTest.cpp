/*
 * These tests drive Pool::Spawn and Pool::Despawn on a two-object prefab and check the returned
 * pointer, the transform, the counts and the order of callbacks. Part logs its lifecycle callbacks
 * to one shared list, which tests compare as a whole sequence and clear midway to isolate one
 * operation. The fixture gives a test its own Engine and prefab and empties the list first. Later
 * tests cover delayed despawning, objects the pool did not make, scene changes and the prefab's
 * own prototype.
 */
#include "engine/pool/Pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/math/MathTestUtil.h"
#include "engine/pool/IPoolable.h"

namespace engine {
namespace {

using testutil::Near;
using testutil::SameRotation;
constexpr float kDt = 1.0f / 60.0f;

// Shared by every Part, so entries from parent and child interleave in true call order; the label
// prefix tells them apart.
std::vector<std::string> gCalls;

// A pooled part that logs its callbacks; `value` is set by the template before Awake.
class Part : public Component, public IPoolable {
 public:
  std::string label;
  int value = 0;
  // -1 differs from both the field default 0 and the template's 7, so an Awake that never ran, or
  // ran too early, shows up in the test.
  int valueAtAwake = -1;
  void Awake() override {
    valueAtAwake = value;
    gCalls.push_back(label + ".Awake");
  }
  void OnEnable() override { gCalls.push_back(label + ".OnEnable"); }
  void OnDisable() override { gCalls.push_back(label + ".OnDisable"); }
  // Logging the active state pins down timing: OnSpawn has to run after activation, OnDespawn
  // before deactivation.
  void OnSpawn() override { gCalls.push_back(label + ".OnSpawn active=" + (gameObject()->activeInHierarchy() ? "1" : "0")); }
  void OnDespawn() override {
    gCalls.push_back(label + ".OnDespawn active=" + (gameObject()->activeInHierarchy() ? "1" : "0"));
  }
};

// None of the three is a neutral value, so a reset to the origin, no rotation or unit scale cannot
// pass for a restored template.
const Vector3 kTemplatePos{1, 2, 3};
const Quaternion kTemplateRot = Quaternion::Euler(0, 30, 0);
const Vector3 kTemplateScale{0.5f, 0.5f, 0.5f};

std::shared_ptr<Prefab> CoinTemplate() {
  return std::make_shared<Prefab>("Coin", [](GameObject& root) {
    root.transform()->SetLocalPosition(kTemplatePos);
    root.transform()->SetLocalRotation(kTemplateRot);
    root.transform()->SetLocalScale(kTemplateScale);
    auto* p = root.AddComponent<Part>();
    // Written after AddComponent, yet Awake has to see it: that works only while the builder runs
    // on objects that are not woken yet.
    p->label = "coin";
    p->value = 7;
    // Created through the root's own scene, not the active one, so the child stays with its root
    // wherever the prefab is built.
    GameObject* trail = root.scene()->CreateGameObject("Trail", root.transform());
    trail->AddComponent<Part>()->label = "trail";
  });
}

class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override { gCalls.clear(); }
  // Declared before the prefab, so members are destroyed in reverse order and the engine outlives
  // it.
  Engine engine;
  std::shared_ptr<Prefab> coin = CoinTemplate();
};

TEST_F(PoolTest, FirstSpawnBuildsWithFieldsSetBeforeAwakeThenCallsBack) {
  GameObject* go = Pool::Spawn(*coin);
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->name(), "Coin(Clone)");
  EXPECT_EQ(go->GetComponent<Part>()->valueAtAwake, 7);
  // The parent is woken and enabled before the child is touched, but OnSpawn waits until the whole
  // hierarchy is active, so a part may rely on its children there.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"coin.Awake", "coin.OnEnable", "trail.Awake", "trail.OnEnable",
                                              "coin.OnSpawn active=1", "trail.OnSpawn active=1"}));
  EXPECT_TRUE(Near(go->transform()->position(), kTemplatePos));
  EXPECT_TRUE(Pool::IsSpawned(go));
  // CountAll includes instances that are out, not just idle ones.
  EXPECT_EQ(Pool::CountAll(*coin), 1);
}

TEST_F(PoolTest, DespawnCallsBackDeactivatesAndKeepsForTheNextSpawn) {
  GameObject* go = Pool::Spawn(*coin);
  gCalls.clear();
  Pool::Despawn(go);
  // Both OnDespawn calls come before the first OnDisable, so a part can still use its active
  // siblings and children while cleaning up.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"coin.OnDespawn active=1", "trail.OnDespawn active=1", "coin.OnDisable",
                                              "trail.OnDisable"}));
  EXPECT_FALSE(go->activeSelf());
  EXPECT_FALSE(Pool::IsSpawned(go));
  EXPECT_EQ(Pool::CountInactive(*coin), 1);

  // Despawning again does nothing.
  gCalls.clear();
  Pool::Despawn(go);
  EXPECT_TRUE(gCalls.empty());

  // The next spawn reuses it: no new Awake, callbacks after activation.
  GameObject* again = Pool::Spawn(*coin);
  // The same pointer comes back, so code that keeps a pointer past Despawn may find itself looking
  // at a later life of the object.
  EXPECT_EQ(again, go);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"coin.OnEnable", "trail.OnEnable", "coin.OnSpawn active=1",
                                              "trail.OnSpawn active=1"}));
  EXPECT_EQ(Pool::CountInactive(*coin), 0);
  EXPECT_EQ(Pool::CountAll(*coin), 1);
}

TEST_F(PoolTest, SpawnRestoresTheTemplatesPlacementAndScale) {
  GameObject* parent = engine.ActiveScene().CreateGameObject("Spawner");
  parent->transform()->SetPosition({100, 0, 0});

  GameObject* go = Pool::Spawn(*coin);
  // Used, shrunk, moved and re-parented while out.
  go->transform()->SetParent(parent->transform(), true);
  go->transform()->SetPosition({9, 9, 9});
  go->transform()->SetRotation(Quaternion::Euler(10, 20, 30));
  // Parent, position, rotation and scale now all differ from the template, so each restored value
  // below is a real reset.
  go->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
  Pool::Despawn(go);

  GameObject* back = Pool::Spawn(*coin);
  // An assertion, since the checks that follow prove nothing about restoring unless the used
  // object itself came back.
  ASSERT_EQ(back, go);
  EXPECT_EQ(back->transform()->parent(), nullptr);
  EXPECT_TRUE(Near(back->transform()->position(), kTemplatePos));
  EXPECT_TRUE(SameRotation(back->transform()->rotation(), kTemplateRot));
  EXPECT_TRUE(Near(back->transform()->localScale(), kTemplateScale));
  Pool::Despawn(back);

  // At a given place: the position and rotation as given, the template's scale, under parent.
  GameObject* placed = Pool::Spawn(*coin, {5, 6, 7}, Quaternion::Euler(0, 0, 90), parent->transform());
  EXPECT_EQ(placed->transform()->parent(), parent->transform());
  // The position is in world space: the parent stands at x = 100, so a local reading of {5, 6, 7}
  // would give x = 105.
  EXPECT_TRUE(Near(placed->transform()->position(), {5, 6, 7}, 1e-4f));
  EXPECT_TRUE(SameRotation(placed->transform()->rotation(), Quaternion::Euler(0, 0, 90)));
  EXPECT_TRUE(Near(placed->transform()->localScale(), kTemplateScale));

  // A fresh instance at a given place gets the same treatment.
  GameObject* fresh = Pool::Spawn(*coin, {-1, 0, 0}, Quaternion::Identity());
  // The first instance is still out, so the pool has to build a second one.
  EXPECT_NE(fresh, placed);
  EXPECT_TRUE(Near(fresh->transform()->position(), {-1, 0, 0}));
  EXPECT_TRUE(Near(fresh->transform()->localScale(), kTemplateScale));
}

TEST_F(PoolTest, DespawnAfterADelayInGameTime) {
  GameObject* go = Pool::Spawn(*coin);
  engine.Step(kDt);
  Pool::Despawn(go, 1.0f);
  // The delay is bracketed, not hit exactly: 58/60 s is still short of 1 s, and three more frames
  // make 61/60 s. The margin keeps float rounding in the summed frame times from deciding the
  // result.
  engine.RunFor(1.0f - 2 * kDt);
  EXPECT_TRUE(go->activeSelf());
  engine.RunFor(3 * kDt);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(Pool::CountInactive(*coin), 1);

  // Despawned at once and spawned again before a pending delayed despawn is due: the stale
  // delay does not take the new life away.
  GameObject* again = Pool::Spawn(*coin);
  Pool::Despawn(again, 0.5f);
  Pool::Despawn(again);
  // The idle instance is reused, so the pointer alone cannot tell the old life from the new one.
  // Running 1 s then passes the 0.5 s at which the stale request falls due.
  again = Pool::Spawn(*coin);
  engine.RunFor(1.0f);
  EXPECT_TRUE(again->activeSelf());
  EXPECT_TRUE(Pool::IsSpawned(again));
}

TEST_F(PoolTest, ObjectsNotFromThePoolAndInstancesLostWithTheirScene) {
  GameObject* stray = engine.ActiveScene().CreateGameObject("Stray");
  // A Ref can be tested after its object is gone, which the raw pointer cannot.
  const Ref<GameObject> ref(stray);
  // Has to exist before the Despawn call to catch its message.
  LogCapture cap;
  Pool::Despawn(stray);
  EXPECT_TRUE(cap.Contains("Pool: 'Stray' was not made by the pool; destroying it"));
  engine.Step(kDt);
  EXPECT_FALSE(ref);

  Pool::Despawn(Pool::Spawn(*coin));
  EXPECT_EQ(Pool::CountInactive(*coin), 1);
  // The idle instance goes away with the old scene. Both counts have to drop to 0, or the next
  // Spawn could hand out a destroyed object.
  engine.LoadScene("Next", [](Scene&) {});
  EXPECT_EQ(Pool::CountInactive(*coin), 0);
  EXPECT_EQ(Pool::CountAll(*coin), 0);
  GameObject* fresh = Pool::Spawn(*coin);
  EXPECT_EQ(fresh->scene(), &engine.ActiveScene());
}

TEST_F(PoolTest, PrototypeCanBeInspectedWithoutWakingAnything) {
  // Asks the prefab itself, not an instance: the builder has run and set the fields, but no
  // callback has fired.
  Part* part = coin->GetComponent<Part>();
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->value, 7);
  EXPECT_FALSE(part->HasAwoken());
  EXPECT_FALSE(part->gameObject()->activeInHierarchy());
  EXPECT_TRUE(gCalls.empty());
  EXPECT_EQ(&coin->prototype(), part->gameObject());  // built once
  EXPECT_TRUE(Near(coin->templateScale(), kTemplateScale));
  EXPECT_EQ(FindObjectOfType<Part>(), nullptr);  // searches do not see it
  EXPECT_TRUE(engine.ActiveScene().objects().empty());

  // Plain instantiation, not pooled.
  GameObject* go = Instantiate(*coin, {0, 1, 0}, Quaternion::Identity());
  EXPECT_TRUE(Near(go->transform()->position(), {0, 1, 0}));
  EXPECT_EQ(go->GetComponent<Part>()->valueAtAwake, 7);
  // Instantiate sets fields before Awake just as Spawn does, but the pool keeps no record of the
  // object.
  EXPECT_FALSE(Pool::IsSpawned(go));
}

}  // namespace
}  // namespace engine
