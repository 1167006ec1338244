// The coin-pusher machine over the player-data start-up: it loads the record only when none is
// loaded, raises the coin total, greets three times 3 s apart (in scaled time), installs the
// launcher's may-shoot test (coins above 0), and neither its test nor its greeting outlives it.
#include "CoinPusher/CoinPushMachine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Common/CurrencySystem/CurrencyController.h"
#include "engine/core/ActivationBatch.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/UserData/PlayerDataTestKit.h"

namespace {

using namespace player_test;
using CoinPusher::CoinPushMachine;

constexpr float kDt = 1.0f / 60.0f;

std::vector<std::string> Greetings(const engine::LogCapture& log) {
  std::vector<std::string> out;
  for (const std::string& line : log.Texts(engine::LogLevel::Info))
    if (line == CoinPushMachine::kWelcomeToast || line == CoinPushMachine::kControlsToast ||
        line == CoinPushMachine::kEncourageToast)
      out.push_back(line);
  return out;
}

struct MachineTest : ::testing::Test {
  PlayerDataWorld world;
  std::vector<int> coinUpdates;
  CoinPushKnocker* launcher = nullptr;

  MachineTest() { world.assets.coinUpdate->OnEventRaised.AddKeyed(this, [this](int n) { coinUpdates.push_back(n); }); }

  // A machine and its launcher (without the launcher's scene parts: only its test is used).
  CoinPushMachine* AddMachine() {
    engine::ActivationBatch batch;
    engine::Scene& scene = world.engine->ActiveScene();
    launcher = scene.CreateGameObject("Launcher")->AddComponent<CoinPushKnocker>();
    launcher->SetEnabled(false);
    auto* machine = scene.CreateGameObject("CoinPushMachine")->AddComponent<CoinPushMachine>();
    machine->knocker = launcher;
    return machine;
  }
  bool MayShoot() { return launcher->IsCoinSufficientToShoot && launcher->IsCoinSufficientToShoot(); }
};

TEST_F(MachineTest, EnteringWithoutARecordLoadsItRaisesTheTotalAndGreetsThreeSecondsApart) {
  engine::LogCapture log;
  BuiltScene s;
  {
    engine::ActivationBatch batch;
    s = world.Build();
    AddMachine();
  }
  world.engine->Step(kDt);
  ASSERT_NE(s.manager->playerData(), nullptr);
  const auto lines = log.Texts(engine::LogLevel::Info);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "No User Data, Create from default"), 1) << "loaded once";
  // The wallet's own announcement, then the machine's.
  EXPECT_EQ(coinUpdates, (std::vector<int>{30, 30}));
  EXPECT_EQ(Greetings(log), std::vector<std::string>{CoinPushMachine::kWelcomeToast});
  world.engine->RunFor(2.95f, kDt);
  EXPECT_EQ(Greetings(log).size(), 1u);
  world.engine->RunFor(0.1f, kDt);
  EXPECT_EQ(Greetings(log), (std::vector<std::string>{CoinPushMachine::kWelcomeToast, CoinPushMachine::kControlsToast}));
  // A paused time scale holds the last greeting back.
  engine::Time::SetTimeScale(0.0f);
  world.engine->RunFor(5.0f, kDt);
  EXPECT_EQ(Greetings(log).size(), 2u);
  engine::Time::SetTimeScale(1.0f);
  world.engine->RunFor(3.0f, kDt);
  EXPECT_EQ(Greetings(log), (std::vector<std::string>{CoinPushMachine::kWelcomeToast, CoinPushMachine::kControlsToast,
                                                      CoinPushMachine::kEncourageToast}));
  world.engine->RunFor(6.0f, kDt);
  EXPECT_EQ(Greetings(log).size(), 3u);
}

TEST_F(MachineTest, ALoadedRecordIsNotLoadedAgain) {
  BuiltScene s = world.Build();
  world.engine->Step(kDt);
  const auto record = s.manager->playerData();
  ASSERT_NE(record, nullptr);
  s.player->currency->CoinChange(-23);  // 7 left, in memory only
  coinUpdates.clear();
  AddMachine();
  engine::LogCapture log;
  world.engine->RunFrames(2, kDt);
  EXPECT_EQ(s.manager->playerData(), record);
  EXPECT_FALSE(log.Contains("No User Data, Create from default"));
  EXPECT_EQ(coinUpdates, std::vector<int>{7});
}

TEST_F(MachineTest, TheTestAsksForMoreThanZeroCoinsAndOnlyLooks) {
  BuiltScene s = world.Build();
  CoinPushMachine* machine = AddMachine();
  world.engine->Step(kDt);
  auto& wallet = *s.player->currency;
  struct Case {
    int coins;
    bool mayShoot;
  };
  for (const Case c : {Case{30, true}, Case{1, true}, Case{0, false}, Case{-2, false}}) {
    SCOPED_TRACE(c.coins);
    wallet.CoinChange(c.coins - wallet.GetCurrentCoinCount());
    engine::LogCapture log;
    EXPECT_EQ(MayShoot(), c.mayShoot);
    EXPECT_EQ(machine->IsCoinSufficientToShoot(), c.mayShoot);
    EXPECT_TRUE(log.Texts().empty()) << "no toast";
    EXPECT_EQ(wallet.GetCurrentCoinCount(), c.coins);
  }
  // A later enable installs the test again, replacing whatever the launcher held.
  launcher->IsCoinSufficientToShoot = [] { return true; };
  machine->SetEnabled(false);
  EXPECT_TRUE(MayShoot()) << "a disabled machine leaves the last test";
  machine->SetEnabled(true);
  EXPECT_FALSE(MayShoot());
}

TEST_F(MachineTest, WithoutAPlayerTheTestToastsAndRefuses) {
  CoinPushMachine* machine = nullptr;
  {
    engine::ActivationBatch batch;
    world.Build({.withPlayer = false});
    machine = AddMachine();
  }
  engine::LogCapture log;
  EXPECT_FALSE(machine->IsCoinSufficientToShoot());  // before the record made a player
  EXPECT_EQ(log.Texts(engine::LogLevel::Info), std::vector<std::string>{CoinPushMachine::kMissingPlayerToast});
}

// The launcher keeps the machine's test and the engine keeps its greeting routine: once the
// machine is gone the test refuses and no greeting follows (sanitizer build: no freed memory is
// touched).
TEST_F(MachineTest, NeitherTheTestNorTheGreetingOutlivesTheMachine) {
  world.Build();
  CoinPushMachine* machine = AddMachine();
  world.engine->Step(kDt);
  ASSERT_TRUE(MayShoot());
  engine::LogCapture log;
  engine::Destroy(machine->gameObject());
  world.engine->Step(kDt);
  EXPECT_FALSE(MayShoot());
  world.engine->RunFor(7.0f, kDt);
  EXPECT_TRUE(Greetings(log).empty());
}

}  // namespace
