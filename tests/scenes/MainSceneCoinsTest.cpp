// The coins' part of the main scene: a new player's table already has coins lying in front of
// the character, spawned coins land on the table and count on the field, a tapped coin flies to
// the counter and is credited, coins off the table leave the count, and a feature's cube drops
// at its knock count and unlocks what the feature shows.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "MainSceneKit.h"
#include "Common/GameFeature/GameFeatureCube.h"
#include "Objects/Coin/Coin.h"
#include "Objects/Coin/CoinCounter.h"
#include "Objects/Coin/CoinSpawner.h"
#include "Objects/Knocker/Knocker.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/Pool.h"
#include "engine/ui/UIModule.h"
#include "scenes/MainChannels.h"

namespace {

using scenetest::kDt;

class MainSceneCoinsTest : public scenetest::MainSceneTest {
 protected:
  Objects::Coin::CoinSpawner* spawner() { return Get<Objects::Coin::CoinSpawner>("CoinSpawner"); }
  int fieldCount() { return Get<Objects::Coin::CoinCounter>("CoinField")->currentCoinCount; }
  // The markers of the coins the table starts with.
  int prefilled() { return Find("InitialCoinCounts")->transform()->childCount(); }
};

TEST_F(MainSceneCoinsTest, ANewPlayersTableHasCoinsLyingInFrontOfTheCharacterToTap) {
  engine.RunFrames(1, kDt);
  ASSERT_GE(prefilled(), 3);
  EXPECT_EQ(fieldCount(), prefilled()) << "counted as the field's coins";
  const std::vector<Objects::Coin::Coin*> coins = engine::FindObjectsOfType<Objects::Coin::Coin>();
  ASSERT_EQ(static_cast<int>(coins.size()), prefilled());
  engine::Transform* markers = Find("InitialCoinCounts")->transform();
  for (int i = 0; i < markers->childCount(); ++i) EXPECT_FALSE(markers->GetChild(i)->gameObject()->activeSelf());

  StartGame();  // the in-game controls are shown over the table
  const float characterZ = Find("Character")->transform()->position().z;
  for (Objects::Coin::Coin* coin : coins) {
    const engine::Vector3 p = coin->transform()->position();
    SCOPED_TRACE(testing::Message() << p.x << "," << p.z);
    EXPECT_NEAR(p.y, 0.001f, 0.0005f) << "lying flat on the table top";
    EXPECT_LT(std::abs(p.x), 0.3f);
    EXPECT_LT(p.z, characterZ) << "between the character and the camera";
    EXPECT_GT(p.z, -0.2f);
    EXPECT_LT(coin->rigidbody()->velocity().Magnitude(), 1e-3f);
    const engine::Vector2 screen = ScreenPointOf(p);
    EXPECT_GT(screen.x, 0);
    EXPECT_LT(screen.x, scenetest::kScreenWidth);
    EXPECT_GT(screen.y, 0);
    EXPECT_LT(screen.y, scenetest::kScreenHeight);
    EXPECT_TRUE(engine.GetModule<engine::UIModule>().RaycastAll(screen).empty()) << "no control covers it";
  }

  // A tap collects it like any table coin: credited on arrival, back to the pool, handed out again.
  std::vector<int> credits;
  scenes::MainChannels::Get().CoinChangeChannel->OnEventRaised.AddKeyed(this, [&credits](int v) { credits.push_back(v); });
  engine::GameObject* tapped = coins.front()->gameObject();
  Tap(ScreenPointOf(tapped->transform()->position()));
  engine.RunFor(2.5f);
  EXPECT_EQ(credits, std::vector<int>{1});
  EXPECT_FALSE(engine::Pool::IsSpawned(tapped));
  EXPECT_EQ(spawner()->Spawn(), tapped);
  scenes::MainChannels::Get().CoinChangeChannel->OnEventRaised.RemoveKeyed(this);
}

TEST_F(MainSceneCoinsTest, ACoinLandsOnTheTableAndATapCreditsItOnArrival) {
  engine.RunFrames(2, kDt);
  ASSERT_EQ(Get<Knocker>("Knocker")->coinSpawner.Get(), spawner());
  std::vector<int> credits;
  scenes::MainChannels::Get().CoinChangeChannel->OnEventRaised.AddKeyed(this, [&credits](int v) { credits.push_back(v); });

  engine::GameObject* coin = spawner()->SpawnAndEmit(Objects::Coin::CoinSpawner::kEmitSpeed);
  EXPECT_EQ(fieldCount(), prefilled() + 1);
  engine.RunFor(3.0f);
  const engine::Vector3 rest = coin->transform()->position();
  EXPECT_NEAR(rest.y, 0.001f, 0.002f) << "lying on the table top";
  EXPECT_LT(std::abs(rest.x), 0.3f);
  EXPECT_LT(std::abs(rest.z), 0.2f);

  Tap(ScreenPointOf(rest));
  EXPECT_TRUE(credits.empty()) << "not at the tap";
  engine.RunFor(2.5f);
  EXPECT_EQ(credits, std::vector<int>{1});
  EXPECT_FALSE(engine::Pool::IsSpawned(coin));
  scenes::MainChannels::Get().CoinChangeChannel->OnEventRaised.RemoveKeyed(this);
}

TEST_F(MainSceneCoinsTest, ACoinOffTheTableLeavesTheFieldsCount) {
  engine.RunFrames(2, kDt);
  engine::GameObject* coin = spawner()->Spawn();
  coin->transform()->SetPosition({1.0f, 0.1f, 0.0f});  // beside the table
  EXPECT_EQ(fieldCount(), prefilled() + 1);
  engine.RunFor(1.0f);
  EXPECT_FALSE(engine::Pool::IsSpawned(coin));
  EXPECT_EQ(fieldCount(), prefilled());
}

TEST_F(MainSceneCoinsTest, AFeaturesCubeDropsAtItsCountAndItsPickSwitchesTheFeatureOnForGood) {
  engine.RunFrames(2, kDt);
  engine::GameObject* lantern = Find("LanternLeft");
  ASSERT_NE(lantern, nullptr);
  EXPECT_FALSE(lantern->activeSelf()) << "locked on a first run";

  auto& channels = scenes::MainChannels::Get();
  for (int count : {1, 2, 3}) channels.KnockCountChannel->RaiseEvent(count);
  GameFeatureCube* cube = engine::FindObjectOfType<GameFeatureCube>();
  ASSERT_NE(cube, nullptr);
  EXPECT_EQ(cube->featureName, "Lanterns");
  engine.RunFor(2.0f);  // falls onto the table
  Tap(ScreenPointOf(cube->transform()->position()));
  EXPECT_FALSE(cube->gameObject()->activeSelf());
  EXPECT_TRUE(lantern->activeSelf());

  engine.Quit();
  std::ifstream in(dataFolder / "gamefeatures.json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), R"({"features":["Lanterns"]})");
}

}  // namespace
