// The wallet: coin changes through the channel and directly, the validity test, saturation, the
// single subscription, and the converter.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "Common/CurrencySystem/CurrencyController.h"
#include "Common/CurrencySystem/CurrencyDataConverter.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"

namespace {

using Common::CurrencySystem::CurrencyController;
using Common::CurrencySystem::CurrencyDataObject;
using Common::CurrencySystem::PlainData::CurrencyData;
using Common::CurrencySystem::CurrencyDataConverter;

// Puts one CurrencyController on a player object, with one channel that asks for coin changes and
// one that announces totals. Tests load a balance with Init, change it directly or through
// coinChange, and compare the getters and the announced totals.
struct WalletFixture : ::testing::Test {
  engine::Engine engine;
  std::shared_ptr<IntEventChannelSO> coinChange = std::make_shared<IntEventChannelSO>("CoinChangeChannel");
  std::shared_ptr<IntEventChannelSO> coinUpdate = std::make_shared<IntEventChannelSO>("CoinUpdatedChannel");
  std::vector<int> totals;  // every raise of the coin-updated channel
  // Members are initialised in the order they are declared, so engine must stay above this line,
  // which creates an object in its scene.
  CurrencyController* wallet = engine.ActiveScene().CreateGameObject("Player")->AddComponent<CurrencyController>();

  // Listens before any test calls Init, so the total that Init itself announces is recorded too.
  void SetUp() override { coinUpdate->OnEventRaised.AddKeyed(this, [this](int v) { totals.push_back(v); }); }

  // Makes a new record on each call, so a repeated Init starts again from the given numbers.
  // Without the update channel the wallet gets an empty reference.
  void Init(int current, int collected, bool withUpdate = true) {
    wallet->Init(std::make_shared<CurrencyData>(current, collected), engine::Ref<IntEventChannelSO>(coinChange),
                 withUpdate ? engine::Ref<IntEventChannelSO>(coinUpdate) : engine::Ref<IntEventChannelSO>());
  }
};

using Wallet = WalletFixture;

struct ChangeCase {
  const char* name;
  int current, collected, change;
  int expectedCurrent, expectedCollected;
};

// A gain raises both counts, while a loss lowers only the current one, which may go below zero.
// Results that do not fit an int stop at its limits: INT_MAX - 1 plus 5 gives INT_MAX, for the
// collected count as well.
TEST_F(Wallet, CoinChangeTable) {
  const std::vector<ChangeCase> cases = {
      {"gain", 7, 30, 1, 8, 31},
      {"zero changes nothing", 7, 30, 0, 7, 30},
      {"spend leaves collected", 7, 30, -5, 2, 30},
      {"overdraw goes negative", 7, 30, -10, -3, 30},
      {"gain saturates at the maximum", INT_MAX - 1, INT_MAX - 1, 5, INT_MAX, INT_MAX},
      {"loss saturates at the minimum", INT_MIN + 1, 0, -5, INT_MIN, 0},
      {"largest loss from the minimum", INT_MIN, 0, INT_MIN, INT_MIN, 0},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Init(c.current, c.collected);
    // Drops the total that Init announced, so that what remains comes from CoinChange alone.
    totals.clear();
    wallet->CoinChange(c.change);
    EXPECT_EQ(wallet->GetCurrentCoinCount(), c.expectedCurrent);
    EXPECT_EQ(wallet->GetCollectedCoinCount(), c.expectedCollected);
    // Every change announces the new total, also an unchanged one.
    EXPECT_EQ(totals, std::vector<int>{c.expectedCurrent});
  }
}

// A change is valid when the resulting balance is not negative: 10 - 11 = -1 fails, and so does -3
// + 2 = -1 although it is a gain. INT_MAX plus INT_MAX must count as valid, so the test may not
// wrap around in int.
TEST_F(Wallet, IsCoinChangeValidTable) {
  struct Case {
    int current, change;
    bool valid;
  };
  for (const Case& c : std::vector<Case>{{10, -10, true},
                                         {10, -11, false},
                                         {10, 5, true},
                                         {0, 0, true},
                                         {-3, 2, false},
                                         {-3, 3, true},
                                         {INT_MAX, INT_MAX, true},
                                         {0, INT_MIN, false}}) {
    SCOPED_TRACE(std::to_string(c.current) + " " + std::to_string(c.change));
    Init(c.current, 0);
    EXPECT_EQ(wallet->IsCoinChangeValid(c.change), c.valid);
    // Asking must not change the balance.
    EXPECT_EQ(wallet->GetCurrentCoinCount(), c.current);
  }
}

TEST_F(Wallet, InitAnnouncesTheLoadedTotalOnceAndHearsTheChannel) {
  Init(7, 30);
  EXPECT_EQ(totals, std::vector<int>{7});
  coinChange->RaiseEvent(1);
  EXPECT_EQ(totals, (std::vector<int>{7, 8}));
  EXPECT_EQ(wallet->GetCollectedCoinCount(), 31);
}

TEST_F(Wallet, InitAgainDoesNotSubscribeTwice) {
  Init(7, 30);
  Init(7, 30);
  Init(7, 30);
  // A repeated Init must replace the subscription. With three of them, one raise of 1 would take
  // the balance from 7 to 10 instead of 8.
  EXPECT_EQ(coinChange->OnEventRaised.Count(), 1);
  coinChange->RaiseEvent(1);
  EXPECT_EQ(wallet->GetCurrentCoinCount(), 8);

  // Moving to another channel leaves the old one.
  auto other = std::make_shared<IntEventChannelSO>("Other");
  wallet->Init(std::make_shared<CurrencyData>(0, 0), engine::Ref<IntEventChannelSO>(other), nullptr);
  EXPECT_EQ(coinChange->OnEventRaised.Count(), 0);
  EXPECT_EQ(other->OnEventRaised.Count(), 1);
}

// The update channel is optional: the balance still goes from 7 to 9, but nobody is told.
TEST_F(Wallet, InitWithoutUpdateChannelRaisesNothing) {
  Init(7, 30, false);
  coinChange->RaiseEvent(2);
  EXPECT_EQ(wallet->GetCurrentCoinCount(), 9);
  EXPECT_TRUE(totals.empty());
}

TEST_F(Wallet, DisablingDropsTheSubscriptionUntilTheNextInit) {
  Init(7, 30);
  // Disabling unsubscribes and enabling does not subscribe again, so the raise of 5 is lost. Only
  // Init connects the wallet again, and it also reloads the balance: 7 + 5 = 12.
  wallet->SetEnabled(false);
  wallet->SetEnabled(true);
  coinChange->RaiseEvent(5);
  EXPECT_EQ(wallet->GetCurrentCoinCount(), 7);
  Init(7, 30);
  coinChange->RaiseEvent(5);
  EXPECT_EQ(wallet->GetCurrentCoinCount(), 12);
}

TEST_F(Wallet, TheWalletIsAFreshObjectMadeFromTheRecord) {
  EXPECT_EQ(wallet->GetCurrentCoinCount(), 0);
  EXPECT_EQ(wallet->GetCollectedCoinCount(), 0);
  EXPECT_EQ(wallet->GetData(), nullptr);
  // Before Init the getters answer 0, but the validity test needs the data and throws instead of
  // guessing.
  EXPECT_THROW(wallet->IsCoinChangeValid(1), engine::MissingReferenceError);

  const auto record = std::make_shared<CurrencyData>(4, 9);
  wallet->Init(record, engine::Ref<IntEventChannelSO>(coinChange), nullptr);
  // Init copies the record's values, so this change brings the wallet to 5 and leaves the record
  // at 4. Saving therefore needs a conversion back.
  wallet->CoinChange(1);
  EXPECT_EQ(record->coinCurrent, 4);  // the record is not the wallet
  EXPECT_EQ(wallet->GetData()->coinCurrent, 5);
}

TEST(CurrencyDataConverter, CopiesBothValuesBothWays) {
  CurrencyDataConverter converter;
  const auto wallet = std::make_shared<CurrencyDataObject>(3, 11, "DefaultCurrency");
  const auto record = converter.ConvertFrom(wallet);
  EXPECT_EQ(record->coinCurrent, 3);
  EXPECT_EQ(record->coinCollected, 11);
  const auto back = converter.ConvertFrom(record);
  // Converting back makes a new object; only the two values are carried over.
  EXPECT_NE(back, wallet);
  EXPECT_EQ(back->coinCurrent, 3);
  EXPECT_EQ(back->coinCollected, 11);
}

}  // namespace
