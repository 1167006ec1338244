// The pre-filling coin spawner: before the first frame a coin lies still on each marker, the
// markers hidden, every coin counted through OnSpawn; markers added meanwhile are filled too.
#include "Objects/Coin/CoinSpawnerWithPreInit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoinTestKit.h"
#include "engine/pool/Pool.h"

namespace {

using coin_test::CoinScene;
using engine::Quaternion;
using engine::Vector3;
using Objects::Coin::CoinSpawnerWithPreInit;

constexpr float kLyingHeight = coin_test::kCoinHeight / 2;  // a coin's centre lying on the table

// Markers on the table, local to a marker holder that is itself moved and turned.
struct MarkerPlace {
  Vector3 local;
  float yaw;
};
constexpr MarkerPlace kMarkers[] = {
    {{-0.1f, kLyingHeight, 0.0f}, 0.0f}, {{0.0f, kLyingHeight, 0.05f}, 45.0f}, {{0.1f, kLyingHeight, -0.05f}, 90.0f}};

// A table, a spinning coin template, and the spawner over the table with its markers.
struct PreFilledTable {
  PreFilledTable() {
    // The game's coins spin when spawned; a pre-filled coin must still lie still.
    scene.prefab =
        coin_test::CoinTemplate({}, nullptr, [](Objects::Coin::Coin& coin) { coin.useRandAngularVelocity = true; });
    scene.Table();
  }

  engine::GameObject* Holder() {
    engine::GameObject* holder = scene.engine.ActiveScene().CreateGameObject("InitialCoinCounts");
    holder->transform()->SetPosition({0.05f, 0.0f, -0.02f});
    holder->transform()->SetEulerAngles({0, 30, 0});
    return holder;
  }
  engine::GameObject* Marker(engine::GameObject* holder, const MarkerPlace& place) {
    const std::string name = "Marker" + std::to_string(holder->transform()->childCount());
    engine::GameObject* marker = scene.engine.ActiveScene().CreateGameObject(name, holder->transform());
    marker->transform()->SetLocalPosition(place.local);
    marker->transform()->SetLocalEulerAngles({0, place.yaw, 0});
    return marker;
  }
  CoinSpawnerWithPreInit* Spawner(engine::Ref<engine::GameObject> holder) {
    auto* spawner =
        scene.Spawner<CoinSpawnerWithPreInit>([holder](CoinSpawnerWithPreInit& s) { s.InitialCoinCounts = holder; });
    spawner->OnSpawn.AddListener(this, [this] { ++spawned; });
    return spawner;
  }
  std::vector<Objects::Coin::Coin*> Coins() { return engine::FindObjectsOfType<Objects::Coin::Coin>(); }

  CoinScene scene;
  int spawned = 0;  // OnSpawn raises
};

TEST(CoinSpawnerWithPreInitTest, ACoinLiesStillOnEachMarkerFromTheFirstFrame) {
  PreFilledTable t;
  engine::GameObject* holder = t.Holder();
  std::vector<engine::GameObject*> markers;
  for (const MarkerPlace& place : kMarkers) markers.push_back(t.Marker(holder, place));
  t.Spawner(holder);
  EXPECT_TRUE(t.Coins().empty()) << "nothing is laid out at creation";

  t.scene.Step();
  EXPECT_EQ(t.spawned, 3);
  const std::vector<Objects::Coin::Coin*> coins = t.Coins();
  ASSERT_EQ(coins.size(), 3u);
  for (size_t i = 0; i < coins.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(markers[i]->activeSelf());
    EXPECT_TRUE(engine::Pool::IsSpawned(coins[i]->gameObject()));
    engine::Transform* coin = coins[i]->transform();
    EXPECT_TRUE(Vector3::Approximately(coin->position(), markers[i]->transform()->position()));
    EXPECT_LT(Quaternion::Angle(coin->rotation(), markers[i]->transform()->rotation()), 0.01f);
    EXPECT_EQ(coins[i]->rigidbody()->velocity(), Vector3::Zero());
    EXPECT_EQ(coins[i]->rigidbody()->angularVelocity(), Vector3::Zero()) << "the spawn's spin is taken back";
  }

  // A second later they lie where they were put, flat and still.
  const float dt = engine::Time::fixedDeltaTime();
  t.scene.Steps(static_cast<int>(1.0f / dt));
  EXPECT_EQ(t.spawned, 3);
  for (size_t i = 0; i < coins.size(); ++i) {
    SCOPED_TRACE(i);
    engine::Transform* coin = coins[i]->transform();
    EXPECT_LT((coin->position() - markers[i]->transform()->position()).Magnitude(), 0.001f);
    EXPECT_GT(Vector3::Dot(coin->up(), Vector3::Up()), 0.999f);
    EXPECT_LT(coins[i]->rigidbody()->velocity().Magnitude(), 1e-3f);
  }
}

TEST(CoinSpawnerWithPreInitTest, WithoutMarkersNothingIsSpawned) {
  struct Case {
    const char* what;
    bool holder;
    bool destroyHolder;
  };
  for (const Case c : {Case{"no InitialCoinCounts", false, false}, Case{"a holder without markers", true, false},
                       Case{"a holder destroyed before the first frame", true, true}}) {
    SCOPED_TRACE(c.what);
    PreFilledTable t;
    engine::Ref<engine::GameObject> holder = c.holder ? t.Holder() : nullptr;
    if (c.destroyHolder) {
      t.Marker(holder.Get(), kMarkers[0]);
      engine::Destroy(holder);
      t.scene.Step();  // removed at the end of this frame
    }
    t.Spawner(holder);
    t.scene.Steps(3);
    EXPECT_EQ(t.spawned, 0);
    EXPECT_TRUE(t.Coins().empty());
  }
}

TEST(CoinSpawnerWithPreInitTest, AMarkerAddedWhileCoinsAreLaidOutIsFilledToo) {
  PreFilledTable t;
  engine::GameObject* holder = t.Holder();
  t.Marker(holder, kMarkers[0]);
  t.Marker(holder, kMarkers[1]);
  CoinSpawnerWithPreInit* spawner = t.Spawner(holder);
  engine::GameObject* added = nullptr;
  spawner->OnSpawn.AddListener(&added, [&] {
    if (!added) added = t.Marker(holder, kMarkers[2]);
  });

  t.scene.Step();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(t.spawned, 3);
  EXPECT_FALSE(added->activeSelf());
  const std::vector<Objects::Coin::Coin*> coins = t.Coins();
  ASSERT_EQ(coins.size(), 3u);
  EXPECT_TRUE(Vector3::Approximately(coins.back()->transform()->position(), added->transform()->position()));
}

}  // namespace
