// The coin pusher as the player reaches it: from the main scene through its button, the
// greetings 3 s apart, the stick sliding the launcher, a held and released charge button
// shooting a coin onto the table (refused with 0 coins), the pusher moving, and back to the
// main scene with the same coins, saved.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CoinPusher/CoinPushKnocker.h"
#include "Common/CurrencySystem/CurrencyController.h"
#include "MainSceneKit.h"
#include "Objects/Coin/Coin.h"
#include "engine/core/Log.h"
#include "engine/render/TrajectoryPreview.h"
#include "engine/storage/File.h"
#include "engine/ui/Label.h"
#include "scenes/CoinPusherScene.h"

namespace {

using scenetest::kDt;
using engine::Vector3;

constexpr const char* kGreetings[] = {"欢迎体验推币机", "左摇杆移动，右摇杆蓄力发射金币", "尽力赚取更多金币吧！"};

class CoinPusherSceneTest : public scenetest::MainSceneTest {
 protected:
  int Wallet() { return engine::FindObjectOfType<Common::CurrencySystem::CurrencyController>()->GetCurrentCoinCount(); }
  std::vector<std::string> Greetings() const {
    std::vector<std::string> out;
    for (const std::string& line : log.Texts(engine::LogLevel::Info))
      for (const char* g : kGreetings)
        if (line == g) out.push_back(line);
    return out;
  }
  std::vector<Objects::Coin::Coin*> LiveCoins() { return engine::FindObjectsOfType<Objects::Coin::Coin>(); }
  // Holds the charge button for seconds, then lifts the finger.
  void Charge(float seconds) {
    engine::InputInjector::TouchBegin(0, ScreenPointOf("ChargeButton"));
    engine.RunFor(seconds, kDt);
    engine::InputInjector::TouchEnd(0);
    engine.RunFrames(2, kDt);
  }

  engine::LogCapture log;
};

TEST_F(CoinPusherSceneTest, FromTheMainSceneShootACoinOntoTheTableAndBackWithTheSameCoins) {
  StartGame();
  const int coins = Wallet();
  ASSERT_GT(coins, 0);
  Tap(ScreenPointOf("CoinPusherButton"));
  ASSERT_EQ(engine.ActiveScene().name(), scenes::kCoinPusherScene);

  // The greetings, 3 s apart, and the counter with the player's coins.
  EXPECT_EQ(Greetings(), std::vector<std::string>{kGreetings[0]});
  EXPECT_EQ(Get<engine::Label>("Count")->text(), std::to_string(coins));
  engine.RunFor(2.9f, kDt);
  EXPECT_EQ(Greetings().size(), 1u);
  engine.RunFor(0.2f, kDt);
  EXPECT_EQ(Greetings().size(), 2u);
  engine.RunFor(3.0f, kDt);
  EXPECT_EQ(Greetings(), (std::vector<std::string>(std::begin(kGreetings), std::end(kGreetings))));

  // The pusher slides back and forth.
  const float pusherZ = Find("Pusher")->transform()->position().z;
  engine.RunFor(0.7f, kDt);
  EXPECT_GT(std::fabs(Find("Pusher")->transform()->position().z - pusherZ), 0.01f);

  // The stick, pushed right, slides the carriage right.
  engine::Transform* carriage = Find("Carriage")->transform();
  const engine::Vector2 stick = ScreenPointOf("Stick");
  engine::InputInjector::TouchBegin(1, stick);
  engine.RunFrames(2, kDt);
  engine::InputInjector::TouchMove(1, stick + engine::Vector2(200, 0));
  engine.RunFor(0.2f, kDt);
  engine::InputInjector::TouchEnd(1);
  engine.RunFrames(30, kDt);
  EXPECT_GT(carriage->localPosition().x, 0.02f);

  // Hold the charge button: the cursor and, after a moment, the arc show; release: a coin
  // flies from the launch point and comes to rest on the table.
  ASSERT_TRUE(LiveCoins().empty());
  engine::InputInjector::TouchBegin(0, ScreenPointOf("ChargeButton"));
  engine.RunFor(1.0f, kDt);
  EXPECT_TRUE(Find("Cursor")->activeSelf());
  EXPECT_TRUE(Get<engine::TrajectoryPreview>("Trajectory")->enabled());
  const Vector3 aim = Find("Cursor")->transform()->position();
  engine::InputInjector::TouchEnd(0);
  engine.RunFrames(2, kDt);
  EXPECT_FALSE(Find("Cursor")->activeSelf());
  std::vector<Objects::Coin::Coin*> coinsOut = LiveCoins();
  ASSERT_EQ(coinsOut.size(), 1u);
  engine.RunFor(3.0f, kDt);
  const Vector3 p = coinsOut[0]->transform()->position();
  EXPECT_TRUE(coinsOut[0]->gameObject()->activeSelf());
  EXPECT_GT(p.y, -0.001f);
  EXPECT_LT(p.y, 0.05f);
  EXPECT_LT(std::fabs(p.x), 0.2f);
  EXPECT_LT(std::fabs(p.z), 0.25f);
  EXPECT_LT(std::hypot(p.x - aim.x, p.z - aim.z), 0.15f) << "near where it was aimed";
  EXPECT_EQ(Wallet(), coins) << "a shot costs nothing";

  // Back to the main scene: the same coins, from the record saved on the way out.
  Tap(ScreenPointOf("BackButton"));
  ASSERT_EQ(engine.ActiveScene().name(), scenes::kMainScene);
  StartGame();
  EXPECT_EQ(Wallet(), coins);
  EXPECT_NE(engine::File::ReadAllText(dataFolder / "playerData.json").find("\"coinCurrent\":" + std::to_string(coins) + ","), std::string::npos);
}

TEST_F(CoinPusherSceneTest, WithNoCoinsTheChargeButtonIsRefused) {
  StartGame();
  auto* wallet = engine::FindObjectOfType<Common::CurrencySystem::CurrencyController>();
  wallet->CoinChange(-wallet->GetCurrentCoinCount());  // spent everything
  Tap(ScreenPointOf("CoinPusherButton"));
  ASSERT_EQ(engine.ActiveScene().name(), scenes::kCoinPusherScene);
  EXPECT_EQ(Get<engine::Label>("Count")->text(), "0");
  Charge(1.0f);
  EXPECT_TRUE(log.Contains("金币不足，无法发射"));
  EXPECT_FALSE(Find("Cursor")->activeSelf());
  EXPECT_TRUE(LiveCoins().empty());
  EXPECT_FALSE(engine::FindObjectOfType<CoinPushKnocker>()->isChargingShot);
}

// The stick reports in LateUpdate and the launcher reads one report per Update, so the stick
// drives the carriage the same whatever order the Update pass runs in.
TEST_F(CoinPusherSceneTest, TheStickDrivesTheLauncherTheSameInEveryUpdateOrder) {
  StartGame();
  Tap(ScreenPointOf("CoinPusherButton"));
  ASSERT_EQ(engine.ActiveScene().name(), scenes::kCoinPusherScene);
  engine::Transform* carriage = Find("Carriage")->transform();
  const engine::Vector2 stick = ScreenPointOf("Stick");
  std::vector<float> reached;
  for (auto order : {engine::Engine::UpdateOrder::Creation, engine::Engine::UpdateOrder::Reverse,
                     engine::Engine::UpdateOrder::Shuffled}) {
    engine.SetUpdateOrder(order, 5);
    engine.RunFor(1.0f, kDt);  // the smoothing settles at rest
    carriage->SetLocalPosition({-0.1f, 0, 0});
    engine::InputInjector::TouchBegin(1, stick + engine::Vector2(60, 0));
    engine.RunFrames(20, kDt);
    engine::InputInjector::TouchEnd(1);
    engine.RunFrames(1, kDt);
    reached.push_back(carriage->localPosition().x);
  }
  EXPECT_GT(reached[0], -0.1f + 0.02f);
  EXPECT_NEAR(reached[1], reached[0], 1e-5f);
  EXPECT_NEAR(reached[2], reached[0], 1e-5f);
}

}  // namespace
