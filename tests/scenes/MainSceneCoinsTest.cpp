// The coins' part of the main scene: spawned coins land on the table and count on the field, a
// tapped coin flies to the counter and is credited, coins off the table leave the count, and a
// feature's cube drops at its knock count and unlocks what the feature shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "MainSceneKit.h"
#include "Common/GameFeature/GameFeatureCube.h"
#include "Objects/Coin/CoinCounter.h"
#include "Objects/Coin/CoinSpawner.h"
#include "Objects/Knocker/Knocker.h"
#include "engine/pool/Pool.h"
#include "scenes/MainChannels.h"

namespace {

using scenetest::kDt;

class MainSceneCoinsTest : public scenetest::MainSceneTest {
 protected:
  Objects::Coin::CoinSpawner* spawner() { return Get<Objects::Coin::CoinSpawner>("CoinSpawner"); }
  int fieldCount() { return Get<Objects::Coin::CoinCounter>("CoinField")->currentCoinCount; }
};

TEST_F(MainSceneCoinsTest, ACoinLandsOnTheTableAndATapCreditsItOnArrival) {
  StartGame();  // the safety-policy panel before it takes every press
  ASSERT_EQ(Get<Knocker>("Knocker")->coinSpawner.Get(), spawner());
  std::vector<int> credits;
  scenes::MainChannels::Get().CoinChangeChannel->OnEventRaised.AddKeyed(this, [&credits](int v) { credits.push_back(v); });

  engine::GameObject* coin = spawner()->SpawnAndEmit(Objects::Coin::CoinSpawner::kEmitSpeed);
  EXPECT_EQ(fieldCount(), 1);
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
  EXPECT_EQ(fieldCount(), 1);
  engine.RunFor(1.0f);
  EXPECT_FALSE(engine::Pool::IsSpawned(coin));
  EXPECT_EQ(fieldCount(), 0);
}

TEST_F(MainSceneCoinsTest, AFeaturesCubeDropsAtItsCountAndItsPickSwitchesTheFeatureOnForGood) {
  StartGame();  // the safety-policy panel before it takes every press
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
