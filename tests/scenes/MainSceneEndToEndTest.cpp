// The game's main road on the real main scene, driven only by injected touches and fixed
// frames: knock until the bows count up (the count passes the features' knock counts, so their
// cubes drop), let the dropped coins come to rest on the table by physics, touch one where it
// lies on screen and see it fly to the counter and be credited once; switch to idle mode and see
// coins drop by themselves; touch a feature's cube and see the feature on and saved in
// gamefeatures.json.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MainSceneKit.h"
#include "Common/CurrencySystem/CurrencyController.h"
#include "Common/GameFeature/GameFeature.h"
#include "Common/GameFeature/GameFeatureCube.h"
#include "Common/GameFeature/GameFeatureCubeSpawner.h"
#include "Common/GameFeature/GameFeatureManager.h"
#include "Objects/Coin/Coin.h"
#include "Objects/Coin/CoinSpawner.h"
#include "Objects/Knocker/Knocker.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Label.h"
#include "scenes/MainChannels.h"

namespace {

using scenetest::kDt;
using engine::Vector3;

// The table's top (y = 0) and a margin inside its edges, as the scene builds it.
constexpr float kTableHalfWidth = 0.3f;
constexpr float kTableHalfDepth = 0.2f;
constexpr float kRestingHeight = 0.01f;  // a coin lying on the table, or on a coin lying there

class MainSceneEndToEndTest : public scenetest::MainSceneTest {
 protected:
  Knocker* knocker() { return engine::FindObjectOfType<Knocker>(); }
  int Wallet() { return engine::FindObjectOfType<Common::CurrencySystem::CurrencyController>()->GetCurrentCoinCount(); }

  // Presses the knock button every few frames for the given time.
  void KnockFor(float seconds) {
    const engine::Vector2 button = ScreenPointOf("KnockButton");
    for (float t = 0; t < seconds; t += 4 * kDt) {
      engine::InputInjector::Tap(0, button);
      engine.RunFrames(4, kDt);
      best = std::max(best, knocker()->CurKnockNumInt());
    }
  }
  // Active coins lying still on the table.
  std::vector<Objects::Coin::Coin*> RestingCoins() {
    std::vector<Objects::Coin::Coin*> out;
    for (auto* coin : engine::FindObjectsOfType<Objects::Coin::Coin>()) {
      const Vector3 p = coin->transform()->position();
      engine::Rigidbody* body = coin->rigidbody();
      if (body && !body->isKinematic() && body->velocity().Magnitude() < 1e-3f && p.y > 0 && p.y < kRestingHeight &&
          std::abs(p.x) < kTableHalfWidth && std::abs(p.z) < kTableHalfDepth)
        out.push_back(coin);
    }
    return out;
  }
  int best = 0;
};

TEST_F(MainSceneEndToEndTest, KnockCollectIdleAndUnlockAFeature) {
  StartGame();
  int bows = 0;
  scenes::MainChannels::Get().KnockedGroundChannel->OnEventRaised.AddKeyed(&bows, [&bows] { ++bows; });
  int credits = 0;
  scenes::MainChannels::Get().CoinChangeChannel->OnEventRaised.AddKeyed(&credits, [&credits](int) { ++credits; });

  // Knocking: kneel, the knocking pose, then bows that reach the ground and count up.
  KnockFor(6.0f);
  EXPECT_GE(bows, 10);
  EXPECT_EQ(best, 5);

  // The knocks' coins fall, tumble and come to rest on the table.
  engine.RunFor(5.0f);
  std::vector<Objects::Coin::Coin*> resting = RestingCoins();
  ASSERT_FALSE(resting.empty()) << "no coin rests on the table";

  // Touch one where it lies: it flies to the counter and is credited once, by its value.
  Objects::Coin::Coin* coin = resting.front();
  const int before = Wallet();
  const int value = coin->value;
  credits = 0;
  engine::InputInjector::TouchBegin(0, ScreenPointOf(coin->transform()->position()));
  engine.RunFrames(2, kDt);
  engine::InputInjector::TouchEnd(0);
  engine.RunFrames(2, kDt);
  EXPECT_TRUE(coin->rigidbody()->isKinematic());  // in flight, out of the simulation
  engine.RunFor(4.0f);
  EXPECT_EQ(credits, 1);
  EXPECT_EQ(Wallet(), before + value);
  EXPECT_EQ(Get<engine::Label>("Count")->text(), std::to_string(Wallet())) << "the counter shows the new total";
  EXPECT_FALSE(coin->gameObject()->activeSelf());  // back in the pool

  // Idle mode: coins drop by themselves, without a knock.
  Tap(ScreenPointOf("IdleButton"));
  ASSERT_TRUE(knocker()->isLazy);
  int spawned = 0;
  auto* spawner = engine::FindObjectOfType<Objects::Coin::CoinSpawner>();
  spawner->OnSpawn.AddListener(&spawned, [&spawned] { ++spawned; });
  const int bowsBefore = bows;
  engine.RunFor(12.0f);
  EXPECT_GE(spawned, 1);
  EXPECT_EQ(bows, bowsBefore);

  // A feature: its cube dropped when the count reached the feature's knock count; touch it, the
  // feature is on and saved.
  auto* cubes = engine::FindObjectOfType<GameFeatureCubeSpawner>();
  ASSERT_NE(cubes, nullptr);
  EXPECT_TRUE(cubes->pending().empty());  // every authored count is at most the top count
  GameFeatureCube* cube = nullptr;
  for (auto* c : engine::FindObjectsOfType<GameFeatureCube>())
    if (!c->hasCollected() && !cube) cube = c;
  ASSERT_NE(cube, nullptr) << "no feature cube dropped";
  EXPECT_FALSE(Common::GameFeature::GameFeatureManager::Instance()->IsFeatureUnlocked(cube->featureName));
  const std::string feature = cube->featureName;
  Tap(ScreenPointOf(cube->transform()->position()));
  engine.RunFrames(3, kDt);
  EXPECT_TRUE(Common::GameFeature::GameFeatureManager::Instance()->IsFeatureUnlocked(feature));
  for (auto* f : engine::FindObjectsOfType<Common::GameFeature::GameFeature>(true)) {
    if (f->featureName != feature) continue;
    for (const auto& go : f->featureRelatedGameObjects) {
      if (go) {
        EXPECT_TRUE(go->activeSelf()) << go->name();
      }
    }
  }

  engine.Quit();  // the feature list is written when its manager is disabled
  std::ifstream file(dataFolder / "gamefeatures.json");
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find("\"" + feature + "\""), std::string::npos) << text.str();
}

}  // namespace
