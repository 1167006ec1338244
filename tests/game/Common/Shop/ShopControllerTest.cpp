// The shop: purchases against coins and stock, the settlement delay, records, shop updates by
// version, and entries whose GUID is not in the catalogue.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Common/Shop/PlainData/ShopDataConverter.h"
#include "Common/Shop/ShopDataUpdate.h"
#include "Objects/Items/EconomyContent.h"
#include "engine/storage/Application.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/Resources.h"
#include "support/TempFolder.h"
#include "game/Common/Shop/EconomyTestScene.h"

namespace {

using namespace economy_test;
using Common::Shop::ShopTransaction;
using Common::Shop::ShopTransactionProcessResult;
using Common::Shop::ShopTransactionType;
using Common::Shop::PlainData::ShopDataConverter;

// Sixty steps a second, so the half-second settlement takes about thirty steps; the tests stop
// clearly before or after it.
constexpr float kDt = 1.0f / 60.0f;
// Compared as whole texts, so a change of wording in the shop must be made here too.
const std::string kNoCoins = "您囊中羞涩！";
const std::string kNoStock = "该商品已不存在或数目不足";

// Runs the shop against a fresh scene. Buy goes through Start to OnNewTransactionIn, whose effects
// on coins and stock are visible at once, while the outcome reaches results only after the engine
// has been run.
struct ShopFixture : ::testing::Test {
  EconomyScene scene;
  std::vector<std::shared_ptr<ShopTransactionProcessResult>> results;
  std::vector<int> totals;  // raises of the coin-updated channel after Init

  void Init(int coins, std::vector<std::shared_ptr<ShopItemData>> stock) {
    scene.Init(coins, std::move(stock));
    // Removing the key first keeps a second Init in the same test from leaving two handlers. The
    // handler is added after scene.Init, so on a first Init its raises are not counted.
    scene.coinUpdate->OnEventRaised.RemoveKeyed(this);
    scene.coinUpdate->OnEventRaised.AddKeyed(this, [this](int v) { totals.push_back(v); });
  }

  void Start(ShopTransactionType type, const std::shared_ptr<ShopItemController>& item, int count) {
    scene.shop->OnNewTransactionIn(std::make_shared<ShopTransaction>(item, type, count),
                                   [this](std::shared_ptr<ShopTransactionProcessResult> r) { results.push_back(r); });
  }
  void Buy(const std::shared_ptr<ShopItemController>& item, int count) { Start(ShopTransactionType::Buy, item, count); }

  int Coins() const { return scene.wallet->GetCurrentCoinCount(); }
  std::size_t Records() const { return scene.shop->GetData()->records.size(); }
  // Returns 0 both for a word the inventory lacks and for one held with no pieces.
  int InventoryCount(const engine::Ref<ItemDataSO>& definition) const {
    for (const auto& w : *scene.inventory->items())
      if (w->GetData()->item == definition) return w->Count();
    return 0;
  }
  // Looks in the shop's data, not among its wrappers, so a test can check that an item left both.
  bool Saved(const engine::Ref<ItemDataSO>& definition) const {
    for (const auto& e : scene.shop->GetData()->items)
      if (e->item == definition) return true;
    return false;
  }
};

// One purchase and what it should leave behind. A refusal for lack of coins leaves no record,
// whereas a refusal for lack of stock does.
struct BuyCase {
  const char* name;
  int coins;
  int value, stock;
  int count;
  bool succeeded;
  std::string message;
  int coinsAfter;
  int handed;      // pieces the inventory received
  int stockAfter;  // -1: the entry left the store and the saved shop
  std::size_t records;
};

using Shop = ShopFixture;

// The failing rows break one condition at a time: "one coin short" has stock to spare, and "too
// little stock" needs 30 of 100 coins. Three pieces at 7 leave 100 - 21 = 79. For the 32-bit row,
// 4 times 2^30 is 2^32, which would wrap to 0 in 32 bits and look affordable; it must be refused
// for coins.
TEST_F(Shop, PurchaseTable) {
  const std::vector<BuyCase> cases = {
      {"enough coins", 10, 10, 5, 1, true, "", 0, 1, 4, 1},
      {"one coin short", 9, 10, 5, 1, false, kNoCoins, 9, 0, 5, 0},
      {"several pieces", 100, 7, 5, 3, true, "", 79, 3, 2, 1},
      {"too little stock", 100, 10, 2, 3, false, kNoStock, 100, 0, 2, 1},
      {"all the stock", 100, 10, 2, 2, true, "", 80, 2, -1, 1},
      {"zero pieces", 100, 10, 2, 0, false, kNoStock, 100, 0, 2, 1},
      {"negative pieces", 100, 10, 2, -1, false, kNoStock, 100, 0, 2, 1},
      {"price beyond 32 bits", INT_MAX, 1 << 30, 8, 4, false, kNoCoins, INT_MAX, 0, 8, 0},
      {"every coin there is", INT_MAX, INT_MAX, 1, 1, true, "", 0, 1, -1, 1},
  };
  for (const BuyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is shared by the whole table, so outcomes of the previous row must go before
    // index 0 is read.
    results.clear();
    Init(c.coins, {Stock(kLaoban, c.value, c.stock), Stock(kDaxia, 1, 1)});
    // From the second row on, the handler of the previous row is still attached while scene.Init
    // runs, so anything it noted is dropped here.
    totals.clear();
    const auto laoban = scene.ShopEntry(scene.catalogue.laoban);
    std::vector<std::pair<int, bool>> storeEvents;
    // Captures this row's storeEvents by reference. The next row's Init empties the event, so the
    // handler is gone before a later purchase could reach the dead vector.
    scene.shop->ItemRemovedOrAddedEvent.AddKeyed(this, [&](std::shared_ptr<ShopItemController> w, bool added) {
      storeEvents.emplace_back(w->Count(), added);
    });

    Buy(laoban, c.count);
    // Handed over, stock lowered and coins taken at once.
    EXPECT_EQ(InventoryCount(scene.catalogue.laoban), c.handed);
    EXPECT_EQ(Coins(), c.coinsAfter);
    EXPECT_EQ(Records(), c.records);
    // Selling the last piece takes the entry out of wrappers and data alike, and raises one
    // removal event in which the count is already 0.
    if (c.stockAfter < 0) {
      EXPECT_FALSE(scene.shop->ContainsItem(laoban));
      EXPECT_FALSE(Saved(scene.catalogue.laoban));
      EXPECT_EQ(storeEvents, (std::vector<std::pair<int, bool>>{{0, false}}));
    } else {
      EXPECT_EQ(laoban->Count(), c.stockAfter);
      EXPECT_TRUE(Saved(scene.catalogue.laoban));
      EXPECT_TRUE(storeEvents.empty());
    }
    // A successful purchase raises the new total once; a refused one raises nothing.
    EXPECT_EQ(totals, c.succeeded ? std::vector<int>{c.coinsAfter} : std::vector<int>{});
    // No time has passed yet, so even a refusal has to wait for its callback.
    EXPECT_TRUE(results.empty());

    scene.engine.RunFor(0.6f, kDt);
    // An assertion that stops the test, since the next lines index the first result.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]->isSucceeded, c.succeeded);
    EXPECT_EQ(results[0]->errorMsg, c.message);
    // Checked again after the delay: settling must not take the coins a second time.
    EXPECT_EQ(Coins(), c.coinsAfter);
    if (c.records > 0) {
      // The record and the callback share one result object, so this compares pointers. The count
      // is kept as asked for, even 0 or -1.
      EXPECT_EQ(scene.shop->GetData()->records.back()->result, results[0]);
      EXPECT_EQ(scene.shop->GetData()->records.back()->transaction->Count, c.count);
    }
  }
}

// Nothing at 0.45 seconds, one result by 0.55, and still one after two more seconds, which pins
// the delay from both sides.
TEST_F(Shop, TheResultComesHalfASecondLaterExactlyOnce) {
  Init(10, {Stock(kLaoban, 10, 5)});
  Buy(scene.ShopEntry(scene.catalogue.laoban), 1);
  scene.engine.RunFor(0.45f, kDt);
  EXPECT_TRUE(results.empty());
  scene.engine.RunFor(0.1f, kDt);
  EXPECT_EQ(results.size(), 1u);
  scene.engine.RunFor(2.0f, kDt);
  EXPECT_EQ(results.size(), 1u);
}

// Ten coins pay for one piece. The second purchase starts 0.1 seconds later, while the first is
// still waiting, and is refused because the coins were taken at the start and not at settlement.
TEST_F(Shop, TwoQuickPurchasesCannotOverdraw) {
  Init(10, {Stock(kLaoban, 10, 5)});
  const auto laoban = scene.ShopEntry(scene.catalogue.laoban);
  Buy(laoban, 1);
  scene.engine.RunFor(0.1f, kDt);
  Buy(laoban, 1);
  scene.engine.RunFor(1.0f, kDt);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[0]->isSucceeded);
  EXPECT_FALSE(results[1]->isSucceeded);
  EXPECT_EQ(results[1]->errorMsg, kNoCoins);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(InventoryCount(scene.catalogue.laoban), 1);
  EXPECT_EQ(laoban->Count(), 4);
}

// Two pieces at 10 leave 30 - 20 = 10 coins. Payment and handover happen together before the wait,
// so cutting the wait short loses only the notification.
TEST_F(Shop, AShopStoppedDuringTheWaitKeepsNoUnpaidItems) {
  Init(30, {Stock(kLaoban, 10, 5)});
  Buy(scene.ShopEntry(scene.catalogue.laoban), 2);
  scene.player->SetActive(false);  // the shop's object is disabled during the wait
  scene.engine.RunFor(1.0f, kDt);
  EXPECT_TRUE(results.empty());  // the callback is lost with the routine
  EXPECT_EQ(Coins(), 10);        // but the items were paid for when handed over
  EXPECT_EQ(InventoryCount(scene.catalogue.laoban), 2);
}

// A listener to this event reads the stock as it was before the sale: 5 while 3 are being bought,
// then 2 once the purchase returns. Code that needs the remaining stock there must subtract the
// count itself.
TEST_F(Shop, TheInventoryIsToldBeforeTheStockDrops) {
  Init(100, {Stock(kLaoban, 1, 5)});
  const auto laoban = scene.ShopEntry(scene.catalogue.laoban);
  std::vector<std::pair<int, int>> told;  // (pieces, stock at that moment)
  scene.shop->OnItemBuyedSuccessfully.AddKeyed(this, [&](std::shared_ptr<ShopItemController> w, int count) {
    told.emplace_back(count, w->Count());
  });
  Buy(laoban, 3);
  EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{3, 5}}));
  EXPECT_EQ(laoban->Count(), 2);
}

// The wrapper keeps its own price beside the entry's. SetValue changes only the wrapper's, so the
// purchase costs 2 times 20 and leaves 60, while the entry shows 10 until the shop's data is
// synced.
TEST_F(Shop, APriceChangeAppliesToTheNextPurchaseAndReachesTheEntryWhenSynced) {
  Init(100, {Stock(kLaoban, 10, 5)});
  const auto laoban = scene.ShopEntry(scene.catalogue.laoban);
  laoban->SetValue(20);
  EXPECT_EQ(laoban->GetData()->Value(), 10);
  Buy(laoban, 2);
  EXPECT_EQ(Coins(), 60);
  EXPECT_EQ(laoban->GetData()->Value(), 20);  // the record's GetData wrote it back

  laoban->SetValue(3);
  // Going through the shop's GetData is what brings the 3 into the entry, so saving must start
  // there and not from entries held earlier.
  const auto saved = ShopDataConverter(engine::Ref<ItemDatabaseSO>(scene.catalogue.database)).ConvertFrom(scene.shop->GetData());
  EXPECT_EQ(saved->items[0]->Value(), 3);
}

// A record keeps a copy of the entry taken after the stock change: 5 - 1 = 4, then 4 - 3 = 1. The
// third request fails with 1 piece left and 60 coins in hand, so it records 1 again.
TEST_F(Shop, RecordsKeepTheEntryAsItWasWhenRecorded) {
  Init(100, {Stock(kLaoban, 10, 5)});
  const auto laoban = scene.ShopEntry(scene.catalogue.laoban);
  Buy(laoban, 1);
  Buy(laoban, 3);
  Buy(laoban, 3);  // too little stock: recorded too
  const auto& records = scene.shop->GetData()->records;
  ASSERT_EQ(records.size(), 3u);
  std::vector<int> stocks;
  for (const auto& record : records) {
    // Sharing the live entry would make old records change with later sales.
    EXPECT_NE(record->transaction->itemDataObject, laoban->GetData());
    EXPECT_EQ(record->transaction->itemDataObject->item, scene.catalogue.laoban);
    stocks.push_back(record->transaction->itemDataObject->Count());
  }
  EXPECT_EQ(stocks, (std::vector<int>{4, 1, 1}));
  EXPECT_EQ(laoban->Count(), 1);
}

TEST_F(Shop, OtherTransactionTypes) {
  Init(50, {Stock(kLaoban, 10, 5)});
  const auto laoban = scene.ShopEntry(scene.catalogue.laoban);
  // The arguments after the definition are version, price and stock, so this is two pieces at 4.
  // ShopItemData takes stock before price.
  const auto stranger =
      std::make_shared<ShopItemController>(std::make_shared<Common::Shop::ShopItemDataObject>(scene.catalogue.daxia, 1, 4, 2), nullptr);

  // Two pieces at 10 raise the stock from 5 to 7 and the coins from 50 to 70.
  Start(ShopTransactionType::Sell, laoban, 2);  // stock up, coins in
  EXPECT_EQ(laoban->Count(), 7);
  EXPECT_EQ(Coins(), 70);
  Start(ShopTransactionType::UnShelf, stranger, 1);  // not held: a failure
  // The transaction asks for 3, but the item goes in with its own stock of 2. Shelving and taking
  // it out again leave the coins at 70.
  Start(ShopTransactionType::Shelf, stranger, 3);    // appended with its own stock
  EXPECT_TRUE(scene.shop->ContainsItem(stranger));
  EXPECT_EQ(stranger->Count(), 2);
  EXPECT_TRUE(Saved(scene.catalogue.daxia));
  Start(ShopTransactionType::UnShelf, stranger, 2);  // held: taken out
  EXPECT_FALSE(scene.shop->ContainsItem(stranger));
  EXPECT_FALSE(Saved(scene.catalogue.daxia));
  EXPECT_EQ(Coins(), 70);

  scene.engine.RunFor(0.6f, kDt);
  // Results arrive in the order the transactions began. The failed UnShelf is recorded as well,
  // hence four records.
  ASSERT_EQ(results.size(), 4u);
  EXPECT_TRUE(results[0]->isSucceeded);
  EXPECT_FALSE(results[1]->isSucceeded);
  EXPECT_EQ(results[1]->errorMsg, kNoStock);
  EXPECT_TRUE(results[2]->isSucceeded);
  EXPECT_TRUE(results[3]->isSucceeded);
  EXPECT_EQ(Records(), 4u);
}

// A second Init must drop handlers left from the first, here one on the add and remove event. The
// entry with no stock still gets a wrapper, although selling out later removes one.
TEST_F(Shop, InitWrapsEachEntryAndEmptiesTheEvents) {
  scene.Init(0, {});
  scene.shop->ItemRemovedOrAddedEvent.AddKeyed(this, [](std::shared_ptr<ShopItemController>, bool) {});
  Init(0, {Stock(kLaoban, 10, 5), Stock(kDaxia, 3, 0)});
  EXPECT_EQ(scene.shop->ItemRemovedOrAddedEvent.Count(), 0);
  ASSERT_EQ(scene.shop->items()->size(), 2u);
  EXPECT_EQ(scene.shop->items()->at(1)->Count(), 0);  // an empty entry is still offered (its view is hidden)
  EXPECT_EQ(scene.shop->currency().Get(), scene.wallet);

  // Each wrapper reports its changes to the store.
  int updates = 0;
  // Added after Init, which would have emptied it. Unlike a price, a new count reaches the entry
  // at once, with one update event.
  scene.shop->ItemDataUpdatedEvent.AddKeyed(this, [&] { ++updates; });
  scene.shop->items()->at(0)->SetCount(9);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(scene.shop->GetData()->items[0]->Count(), 9);
}

// The unknown entry sits between two known ones and has its own version and price, so losing it,
// moving it or rewriting its fields would change the text.
TEST_F(Shop, EntriesWhoseGuidIsNotInTheCatalogueAreNotOfferedAndSavedUnchanged) {
  const auto saved = std::make_shared<ShopData>(
      std::vector<std::shared_ptr<ShopItemData>>{Stock(kLaoban, 10, 5), Stock(kUnknown, 99, 3, 7), Stock(kDaxia, 2, 2)},
      std::vector<std::shared_ptr<Common::Shop::ShopTransactionRecord>>{}, 1);
  const std::string before = engine::JsonRecord::ToJson(*saved);
  // Sets up the wallet and inventory with an empty shop; only the shop is then initialised again,
  // with the data under test.
  scene.Init(0, {});
  scene.shop->Init(saved, engine::Ref<CurrencyController>(scene.wallet), engine::Ref<ItemDatabaseSO>(scene.catalogue.database));
  ASSERT_EQ(scene.shop->items()->size(), 2u);
  // Wrapper 1 is daxia although daxia is entry 2 in the data, so wrapper positions must not be
  // used to index the saved entries.
  EXPECT_EQ(scene.shop->items()->at(1)->GetItem(), scene.catalogue.daxia);
  const auto written = ShopDataConverter(engine::Ref<ItemDatabaseSO>(scene.catalogue.database)).ConvertFrom(scene.shop->GetData());
  EXPECT_EQ(engine::JsonRecord::ToJson(*written), before);
}

TEST(ShopItemController, EqualityComparesEntriesPriceCopiesAndStockSnapshots) {
  TestCatalogue catalogue;
  using Common::Shop::ShopItemDataObject;
  const auto entry = std::make_shared<ShopItemDataObject>(catalogue.laoban, 1, 10, 5);
  const auto wrapper = std::make_shared<ShopItemController>(entry, nullptr);
  EXPECT_TRUE(wrapper->Equals(wrapper));
  EXPECT_FALSE(wrapper->Equals(nullptr));
  // Versions 9 and 1 differ, yet the wrappers are equal: version takes no part in the comparison.
  EXPECT_TRUE(wrapper->Equals(std::make_shared<ShopItemController>(std::make_shared<ShopItemDataObject>(catalogue.laoban, 9, 10, 5), nullptr)));
  EXPECT_FALSE(wrapper->Equals(std::make_shared<ShopItemController>(std::make_shared<ShopItemDataObject>(catalogue.daxia, 1, 10, 5), nullptr)));
  EXPECT_FALSE(wrapper->Equals(std::make_shared<ShopItemController>(std::make_shared<ShopItemDataObject>(catalogue.laoban, 1, 11, 5), nullptr)));
  // Both wrappers share one entry, so only the price held in the wrapper itself can tell them
  // apart.
  const auto later = std::make_shared<ShopItemController>(entry, nullptr);
  later->SetValue(12);
  EXPECT_FALSE(wrapper->Equals(later));
  const auto snapshot = std::make_shared<ShopItemController>(std::make_shared<ShopItemDataObject>(catalogue.laoban, 1, 10, 5), nullptr);
  snapshot->GetData()->SetCount(6);
  EXPECT_FALSE(wrapper->Equals(snapshot));  // entries differ in stock now

  std::vector<int> counts;
  wrapper->CountChanged.AddKeyed(&counts, [&](int n) { counts.push_back(n); });
  // The count is 5 already, so this raises no event; only the change to 4 does.
  wrapper->SetCount(5);
  wrapper->SetCount(4);
  EXPECT_EQ(counts, std::vector<int>{4});
  EXPECT_EQ(entry->Count(), 4);
  EXPECT_EQ(wrapper->GetDisplayName(), "老板");
  EXPECT_EQ(wrapper->GetCategory().Get(), catalogue.callMe.get());
}

// ---------------------------------------------------------------------------------------------
// Shop updates, loaded from a content folder of the test's own.

struct ShopUpdates : ShopFixture {
  test_support::TempFolder content;

  // Old resources are cleared before the content path changes. Registering the scene's own
  // catalogue under the database path lets lookups by that path find the same definitions the shop
  // tests compare against.
  void SetUp() override {
    engine::Resources::Clear();
    engine::Application::SetContentPath(content.Path());
    Objects::Items::EconomyContent::RegisterLoaders();
    engine::Resources::Register(Objects::Items::EconomyContent::kItemDatabasePath, scene.catalogue.database);
    scene.shop->ShopUpdatesDataFolder = "Shop/Updates";
  }
  void TearDown() override {
    engine::Resources::Clear();
    engine::Application::SetContentPath("");
  }

  // Builds one entry as JSON. Its version defaults to 3 while InitShop stocks version 1, and the
  // removal in the first update test still matches.
  static std::string Entry(const char* guid, int value, int count, int version = 3) {
    return "{\"item\":\"" + std::string(guid) + "\",\"version\":" + std::to_string(version) +
           ",\"value\":" + std::to_string(value) + ",\"count\":" + std::to_string(count) + "}";
  }
  // The remove and add texts go between the array brackets as they are: several entries need a
  // comma between them, and an empty text gives an empty array.
  void PutUpdate(const std::string& file, int number, const std::string& remove, const std::string& add) {
    content.Put("Shop/Updates/" + file,
                "{\"newVerNumber\":" + std::to_string(number) + ",\"ItemsToRemove\":[" + remove + "],\"ItemsToAdd\":[" + add + "]}");
  }

  // (display name, price, stock) of the saved shop's entries, and its version.
  std::pair<std::vector<std::tuple<std::string, int, int>>, int> Shop() const {
    std::vector<std::tuple<std::string, int, int>> entries;
    // Reads the display name through the definition, so the listed entries must all be in the
    // catalogue.
    for (const auto& e : scene.shop->GetData()->items) entries.emplace_back(e->item->displayName, e->Value(), e->Count());
    return {entries, scene.shop->GetData()->version};
  }
  // Replaces only the shop, with five laoban at 10 and the given version. The scene must have been
  // initialised before, since the wallet is passed on as it stands.
  void InitShop(int version) {
    scene.shop->Init(std::make_shared<ShopData>(std::vector<std::shared_ptr<ShopItemData>>{Stock(kLaoban, 10, 5)},
                                                std::vector<std::shared_ptr<Common::Shop::ShopTransactionRecord>>{}, version),
                     engine::Ref<CurrencyController>(scene.wallet), engine::Ref<ItemDatabaseSO>(scene.catalogue.database));
  }
};

// From version 2 only the file numbered 3 applies: laoban goes, and gongxi arrives at 8 coins with
// 2 pieces, not with the 1 and 1 of the older file. The shop then takes version 3.
TEST_F(ShopUpdates, TheNewestUpdateAppliesOnceByVersion) {
  PutUpdate("0003_a.json", 3, Entry(kLaoban, 10, 5), Entry(kDaxia, 4, 6) + "," + Entry(kGongxi, 8, 2));
  PutUpdate("0002_b.json", 2, "", Entry(kGongxi, 1, 1));
  scene.Init(0, {});

  InitShop(2);
  using Entries = std::vector<std::tuple<std::string, int, int>>;
  EXPECT_EQ(Shop(), std::make_pair(Entries{{"大侠", 4, 6}, {"恭喜发财", 8, 2}}, 3));
  EXPECT_EQ(scene.shop->items()->size(), 2u);  // the added entries are offered

  // Saved at version 3 and loaded again: not applied a second time.
  const auto saved = ShopDataConverter(engine::Ref<ItemDatabaseSO>(scene.catalogue.database)).ConvertFrom(scene.shop->GetData());
  scene.shop->Init(saved, engine::Ref<CurrencyController>(scene.wallet), engine::Ref<ItemDatabaseSO>(scene.catalogue.database));
  EXPECT_EQ(Shop(), std::make_pair(Entries{{"大侠", 4, 6}, {"恭喜发财", 8, 2}}, 3));

  // A shop already at version 3 keeps its laoban, so an equal number does not count as newer.
  InitShop(3);
  EXPECT_EQ(Shop(), std::make_pair(Entries{{"老板", 10, 5}}, 3));
}

// Written in the order b, a, so the winner is decided by name and not by creation. Only daxia from
// a.json is added.
TEST_F(ShopUpdates, TiesGoToTheFirstFileByName) {
  PutUpdate("b.json", 3, "", Entry(kGongxi, 1, 1));
  PutUpdate("a.json", 3, "", Entry(kDaxia, 1, 1));
  scene.Init(0, {});
  InitShop(1);
  using Entries = std::vector<std::tuple<std::string, int, int>>;
  EXPECT_EQ(Shop(), std::make_pair(Entries{{"老板", 10, 5}, {"大侠", 1, 1}}, 3));
}

// The shop holds laoban at 10 with 5 pieces. One removal differs in stock (4), the other in price
// (11), so neither matches, yet the version still moves to 2.
TEST_F(ShopUpdates, RemovalsMatchDefinitionPriceAndStock) {
  PutUpdate("u.json", 2, Entry(kLaoban, 10, 4) + "," + Entry(kLaoban, 11, 5), "");
  scene.Init(0, {});
  InitShop(1);
  using Entries = std::vector<std::tuple<std::string, int, int>>;
  EXPECT_EQ(Shop(), std::make_pair(Entries{{"老板", 10, 5}}, 2));
}

// Buying 2 of 3 must lower only the shop's entry. If the shop stocked the update's own object, the
// update would list 1 afterwards.
TEST_F(ShopUpdates, TheUpdateAssetIsNotChangedByPurchases) {
  PutUpdate("u.json", 2, "", Entry(kDaxia, 1, 3));
  Init(10, {});
  scene.shop->ShopUpdatesDataFolder = "Shop/Updates";
  InitShop(1);
  Buy(scene.ShopEntry(scene.catalogue.daxia), 2);
  const auto updates = engine::Resources::LoadAll<Common::Shop::ShopDataUpdate>("Shop/Updates");
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0]->ItemsToAdd[0]->Count(), 3);
}

TEST_F(ShopUpdates, NoFolderNoUpdate) {
  PutUpdate("u.json", 5, "", Entry(kDaxia, 1, 3));
  // The folder setting is optional; without a value the shop stays at version 1 although an update
  // numbered 5 is there.
  scene.shop->ShopUpdatesDataFolder.reset();
  scene.Init(0, {});
  InitShop(1);
  EXPECT_EQ(Shop().second, 1);
}

}  // namespace
