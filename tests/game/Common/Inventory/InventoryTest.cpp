// The inventory: purchases stacking onto entries, equipping with its toast, entries whose GUID
// is not in the catalogue, and the converter.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Common/Inventory/InventoryDataConverter.h"
#include "Common/Shop/ShopItemDataObject.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"
#include "game/Common/Shop/EconomyTestScene.h"

namespace {

using namespace economy_test;
using Common::Inventory::InventoryDataObject;
using Common::Inventory::InventoryItemDataObject;
using Common::Inventory::InventoryDataConverter;
using Contents = std::vector<std::tuple<std::string, int, bool>>;

// Holds one economy scene and a record of the inventory's add/remove announcements as pairs of
// display name and added flag. Store() and Saved() reduce the wrappers and the data entries behind
// them to the same tuples, so one expected list can check both sides and show when they drift
// apart.
struct InventoryFixture : ::testing::Test {
  EconomyScene scene;
  std::vector<std::pair<std::string, bool>> announced;

  // On the first call the listener is attached after scene.Init, so the starting entries are not
  // recorded. announced is not cleared here; a test that calls Init repeatedly has to clear it
  // itself.
  void Init(std::vector<std::shared_ptr<InventoryItemData>> owned) {
    scene.Init(0, {}, std::move(owned));
    scene.inventory->ItemRemovedOrAddedEvent.AddKeyed(this, [this](std::shared_ptr<InventoryItemController> w, bool added) {
      announced.emplace_back(w->GetDisplayName(), added);
    });
  }

  // A shop wrapper selling definition, as the shop hands it over.
  static std::shared_ptr<ShopItemController> ShopWrapper(const engine::Ref<ItemDataSO>& definition) {
    // The three numbers are the same for every wrapper and do not decide how much is bought: the
    // pieces are passed separately, so a purchase of 2 is expected to give a count of 2.
    return std::make_shared<ShopItemController>(std::make_shared<Common::Shop::ShopItemDataObject>(definition, 1, 5, 10),
                                                nullptr);
  }

  Contents Store() const {
    Contents out;
    for (const auto& w : *scene.inventory->items()) out.emplace_back(w->GetDisplayName(), w->Count(), w->isEquipped());
    return out;
  }
  // Reads the data objects instead of the wrappers. An entry without a definition appears as "?",
  // so it shows up as a mismatch instead of a null access.
  Contents Saved() const {
    Contents out;
    for (const auto& e : scene.inventory->GetData()->items)
      out.emplace_back(e->item ? e->item->displayName : "?", e->Count(), e->isEquipped());
    return out;
  }
};

// One purchase of laoban. after is expected from both Store() and Saved(). countChanges belongs to
// the entry that was first before the purchase, so it stays empty when the purchase appends a new
// entry.
struct PurchaseCase {
  const char* name;
  std::vector<std::shared_ptr<InventoryItemData>> owned;
  int count;
  Contents after;
  std::vector<std::pair<std::string, bool>> announced;
  std::vector<int> countChanges;  // CountChanged of the first entry
};

using Inventory = InventoryFixture;

// The entry to grow is found by its definition alone; neither its count nor its equipped flag
// matters. With laoban owned as 3 equipped and 1 unequipped, buying 1 gives 4 and 1. Nothing is
// announced, because no entry was added, and CountChanged carries the new total 4, not the
// difference.
TEST_F(Inventory, PurchasesStackOntoTheFirstEntryOfTheDefinition) {
  const std::vector<PurchaseCase> cases = {
      {"new item appended", {Owned(kGongxi, 1, true)}, 2, {{"恭喜发财", 1, true}, {"老板", 2, false}}, {{"老板", true}}, {}},
      {"equal entry grows", {Owned(kLaoban, 1, false)}, 1, {{"老板", 2, false}}, {}, {2}},
      {"equipped entry grows too", {Owned(kLaoban, 1, true)}, 1, {{"老板", 2, true}}, {}, {2}},
      {"entry of another count grows", {Owned(kLaoban, 3, false)}, 2, {{"老板", 5, false}}, {}, {5}},
      {"duplicates: the first grows", {Owned(kLaoban, 3, true), Owned(kLaoban, 1, false)}, 1,
       {{"老板", 4, true}, {"老板", 1, false}}, {}, {4}},
      {"zero pieces ignored", {Owned(kLaoban, 1, false)}, 0, {{"老板", 1, false}}, {}, {}},
      {"negative pieces ignored", {}, -2, {}, {}, {}},
  };
  for (const PurchaseCase& c : cases) {
    SCOPED_TRACE(c.name);
    announced.clear();
    Init(c.owned);
    std::vector<int> countChanges;
    // The negative-pieces case starts with no entries, and front() on an empty vector is
    // undefined.
    if (!scene.inventory->items()->empty()) {
      scene.inventory->items()->front()->CountChanged.AddKeyed(this, [&](int n) { countChanges.push_back(n); });
    }
    // Calls the handler directly, so these cases do not depend on its connection to the shop; the
    // next test covers that connection.
    scene.inventory->OnGetNewItem(ShopWrapper(scene.catalogue.laoban), c.count);
    EXPECT_EQ(Store(), c.after);
    EXPECT_EQ(Saved(), c.after);  // what the next save holds
    EXPECT_EQ(announced, c.announced);
    EXPECT_EQ(countChanges, c.countChanges);
  }
}

// Init runs twice on the same inventory. If the second run subscribed again, one purchase of 3
// would be handled twice and leave 6 pieces.
TEST_F(Inventory, ThePurchaseHandlerIsConnectedOnceByInit) {
  Init({});
  scene.inventory->Init(std::make_shared<InventoryData>(), engine::Ref<CurrencyController>(scene.wallet),
                        engine::Ref<ShopController>(scene.shop), engine::Ref<ItemDatabaseSO>(scene.catalogue.database));
  EXPECT_EQ(scene.shop->OnItemBuyedSuccessfully.Count(), 1);
  // Goes through the shop's event, so the result also proves that the one remaining subscription
  // is the working one.
  scene.shop->OnItemBuyedSuccessfully.Invoke(ShopWrapper(scene.catalogue.daxia), 3);
  EXPECT_EQ(Store(), (Contents{{"大侠", 3, false}}));
}

// Order kept by a click: the flag changes, EquippedStateChanged fires, then DataUpdatedEvent, and
// the toast comes last. Toasts are observed as Info lines in the log.
TEST_F(Inventory, ClickingTogglesTheFlagWithEventsThenToast) {
  Init({Owned(kLaoban, 1, false), Owned(kDaxia, 1, false)});
  const auto laoban = scene.inventory->items()->at(0);
  engine::LogCapture log;
  // Each event with the number of toasts shown before it.
  using Event = std::pair<std::string, std::size_t>;
  std::vector<Event> events;
  // Evaluated inside each listener, so the number is the toast count at that moment. Two zeros for
  // the first click mean that both events ran before its toast; two ones for the second click mean
  // the same.
  const auto toasts = [&] { return log.Texts(engine::LogLevel::Info).size(); };
  laoban->EquippedStateChanged.AddKeyed(this, [&](bool on) { events.emplace_back(on ? "equipped" : "unequipped", toasts()); });
  laoban->DataUpdatedEvent.AddKeyed(this, [&](std::shared_ptr<InventoryItemController> w) {
    events.emplace_back(w == laoban ? "updated" : "updated other", toasts());
  });

  scene.inventory->OnItemClicked(laoban);
  EXPECT_TRUE(laoban->isEquipped());
  // The wrapper must write through to the entry that gets saved, not keep a flag of its own.
  EXPECT_TRUE(scene.inventory->GetData()->items[0]->isEquipped());
  scene.inventory->OnItemClicked(laoban);
  EXPECT_FALSE(laoban->isEquipped());

  EXPECT_EQ(log.Texts(engine::LogLevel::Info), (std::vector<std::string>{"物品[老板]:已装备", "物品[老板]:已卸下"}));
  EXPECT_EQ(events, (std::vector<Event>{{"equipped", 0}, {"updated", 0}, {"unequipped", 1}, {"updated", 1}}));

  // No exclusivity within a category.
  scene.inventory->OnItemClicked(laoban);
  // The earlier pair of clicks left laoban unequipped and the third equipped it again; equipping a
  // second entry must not take that back.
  scene.inventory->OnItemClicked(scene.inventory->items()->at(1));
  EXPECT_EQ(Store(), (Contents{{"老板", 1, true}, {"大侠", 1, true}}));
}

// Setting a value equal to the current one must stop before any event or log line. One counter
// serves all three events, so a single stray notification fails the test.
TEST_F(Inventory, UnchangedValuesNotifyNothing) {
  Init({Owned(kLaoban, 2, true)});
  const auto laoban = scene.inventory->items()->front();
  int calls = 0;
  laoban->CountChanged.AddKeyed(this, [&](int) { ++calls; });
  laoban->EquippedStateChanged.AddKeyed(this, [&](bool) { ++calls; });
  laoban->DataUpdatedEvent.AddKeyed(this, [&](std::shared_ptr<InventoryItemController>) { ++calls; });
  engine::LogCapture log;
  laoban->SetCount(2);
  laoban->SetIsEquipped(true);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.Lines().empty());
  laoban->SetCount(3);
  EXPECT_EQ(calls, 2);  // CountChanged, then DataUpdatedEvent; no toast for counts
  EXPECT_TRUE(log.Texts(engine::LogLevel::Info).empty());
}

// A wrapper around null answers with neutral values, and its setters do nothing. Two such wrappers
// count as equal.
TEST_F(Inventory, AWrapperWithoutAnEntryIgnoresWrites) {
  InventoryItemController empty(nullptr);
  empty.SetCount(4);
  empty.SetIsEquipped(true);
  EXPECT_EQ(empty.Count(), 0);
  EXPECT_FALSE(empty.isEquipped());
  EXPECT_EQ(empty.GetDisplayName(), "");
  EXPECT_FALSE(empty.GetCategory());
  EXPECT_TRUE(empty.Equals(std::make_shared<InventoryItemController>(nullptr)));
}

// An unknown GUID gets no wrapper, so the player does not see the entry, yet its data stays in the
// list. Dropping it there would delete the item from the save at the next write.
TEST_F(Inventory, EntriesWhoseGuidIsNotInTheCatalogueStayOutAndAreSavedUnchanged) {
  const auto unknown = Owned(kUnknown, 7, true);
  const auto saved = std::make_shared<InventoryData>(
      std::vector<std::shared_ptr<InventoryItemData>>{Owned(kLaoban, 1, false), unknown, Owned(kDaxia, 2, true)});
  // Taken as text before Init sees the record, so a later change to the shared object cannot alter
  // the expectation. Comparing the whole JSON also covers the order, the GUID, the count 7 and the
  // flag.
  const std::string before = engine::JsonRecord::ToJson(*saved);
  scene.Init(0, {});
  scene.inventory->Init(saved, engine::Ref<CurrencyController>(scene.wallet), engine::Ref<ShopController>(scene.shop),
                        engine::Ref<ItemDatabaseSO>(scene.catalogue.database));
  std::vector<std::shared_ptr<InventoryItemController>> wrapped;
  // Init has already handled these entries. Calling InitOneItem again exposes its return value for
  // each, and the Store() check shows that repeated calls add no second wrapper.
  for (const auto& entry : scene.inventory->GetData()->items) wrapped.push_back(scene.inventory->InitOneItem(entry));

  EXPECT_EQ(wrapped[1], nullptr);
  EXPECT_EQ(Store(), (Contents{{"老板", 1, false}, {"大侠", 2, true}}));
  EXPECT_EQ(scene.inventory->GetData()->items.size(), 3u);
  const auto written = InventoryDataConverter(engine::Ref<ItemDatabaseSO>(scene.catalogue.database))
                           .ConvertFrom(scene.inventory->GetData());
  EXPECT_EQ(engine::JsonRecord::ToJson(*written), before);
}

// Saving skips entries whose definition is marked isCreatedByUser and keeps the order of the rest.
// Of three entries two remain, so laoban moves from index 2 to index 1.
TEST(InventoryDataConverter, OwnWordsAreLeftOutAndRecordsConvertInOrder) {
  TestCatalogue catalogue;
  InventoryDataConverter converter{engine::Ref<ItemDatabaseSO>(catalogue.database)};
  auto ownWord = std::make_shared<Objects::Items::StringItemDataSo>("own");
  ownWord->isCreatedByUser = true;
  const auto inventory = std::make_shared<InventoryDataObject>(std::vector<std::shared_ptr<InventoryItemDataObject>>{
      std::make_shared<InventoryItemDataObject>(catalogue.daxia, 2, true),
      std::make_shared<InventoryItemDataObject>(engine::Ref<ItemDataSO>(ownWord), 1, true),
      std::make_shared<InventoryItemDataObject>(catalogue.laoban, 5, false)});

  const auto record = converter.ConvertFrom(inventory);
  ASSERT_EQ(record->items.size(), 2u);
  EXPECT_EQ(record->items[0]->AssetGUID(), catalogue.daxia->AssetGUID());
  EXPECT_TRUE(record->items[0]->isEquipped());
  EXPECT_EQ(record->items[0]->Count(), 2);
  EXPECT_EQ(record->items[1]->AssetGUID(), catalogue.laoban->AssetGUID());

  // The way back finds each definition in the catalogue by its GUID.
  const auto back = converter.ConvertFrom(record);
  ASSERT_EQ(back->items.size(), 2u);
  EXPECT_EQ(back->items[0]->item, catalogue.daxia);
  EXPECT_EQ(back->items[1]->item, catalogue.laoban);
  EXPECT_EQ(back->items[1]->Count(), 5);
  EXPECT_FALSE(back->items[1]->isEquipped());

  // A single record with an unknown GUID still converts to an object, only without a definition;
  // callers have to check item, not just the pointer.
  const auto stranger = converter.ConvertFrom(Owned(kUnknown, 1, false));
  EXPECT_FALSE(stranger->item);
}

// Equality needs the same definition, count and flag. It is therefore stricter than the match used
// for purchases, where an entry of 3 still takes 2 more pieces.
TEST(InventoryItemDataObject, EqualityIncludesCountAndFlag) {
  TestCatalogue catalogue;
  const auto entry = std::make_shared<InventoryItemDataObject>(catalogue.laoban, 1, false);
  struct Case {
    std::shared_ptr<InventoryItemDataObject> other;
    bool equal;
  };
  for (const Case& c : std::vector<Case>{
           {std::make_shared<InventoryItemDataObject>(catalogue.laoban, 1, false), true},
           {std::make_shared<InventoryItemDataObject>(catalogue.laoban, 2, false), false},
           {std::make_shared<InventoryItemDataObject>(catalogue.laoban, 1, true), false},
           {std::make_shared<InventoryItemDataObject>(catalogue.daxia, 1, false), false},
           {std::make_shared<InventoryItemDataObject>(nullptr, 1, false), false},
           {nullptr, false},
       }) {
    EXPECT_EQ(entry->Equals(c.other), c.equal);
  }
  // Two entries without a definition are equal when count and flag agree.
  EXPECT_TRUE(std::make_shared<InventoryItemDataObject>(nullptr, 1, false)
                  ->Equals(std::make_shared<InventoryItemDataObject>(nullptr, 1, false)));
}

}  // namespace
