// The saved records' bytes: keys, order and nesting of the player file, against golden files,
// and each record read back and written again unchanged.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/CurrencySystem/PlainData/CurrencyData.h"
#include "Common/Inventory/PlainData/CustomStringItemData.h"
#include "Common/Inventory/PlainData/InventoryData.h"
#include "Common/Shop/PlainData/ShopDataConverter.h"
#include "engine/storage/File.h"
#include "engine/storage/JsonRecord.h"
#include "game/Common/Shop/EconomyTestScene.h"

namespace {

using namespace economy_test;
using engine::JsonRecord;

// The content is compared byte for byte, so a changed key order or an extra line break in a golden
// file fails the test.
std::string Golden(const std::string& name) {
  return engine::File::ReadAllText(std::string(PLOVINAR_TEST_DATA_DIR) + "/economy/" + name);
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again: "a" to "aa" turns "aba" into "aabaa". The searched text must not be empty,
// since an empty text is found at every position.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

// Compares texts, not objects. A field missing from both directions would pass here, which is why
// the callers with golden files check those first.
template <class R>
void ExpectRoundTrip(const std::string& text) {
  EXPECT_EQ(JsonRecord::ToJson(JsonRecord::FromJson<R>(text)), text);
}

TEST(SavedRecordFormat, Wallet) {
  // Two different numbers, so swapped fields would show in the text.
  const std::string text = JsonRecord::ToJson(CurrencyData(7, 30));
  EXPECT_EQ(text, Golden("currency.json"));
  ExpectRoundTrip<CurrencyData>(text);
}

TEST(SavedRecordFormat, InventoryEntriesWithAndWithoutAGuid) {
  TestCatalogue catalogue;
  // The first entry carries a GUID and non-default values; the second is default-made and has
  // none.
  const InventoryData inventory({std::make_shared<InventoryItemData>(catalogue.daxia->AssetGUID(), true, 2),
                                 std::make_shared<InventoryItemData>()});
  const std::string text = JsonRecord::ToJson(inventory);
  EXPECT_EQ(text, Golden("inventory.json"));
  ExpectRoundTrip<InventoryData>(text);
}

TEST(SavedRecordFormat, OwnWord) {
  Common::Inventory::PlainData::CustomStringItemData word;
  word.textContent = "小宝贝";
  // The own word stores its category as the text of ToString. The temporary catalogue lives until
  // the end of this statement, long enough for the assignment.
  word.itemCategory = TestCatalogue().callMe->ToString();
  const std::string text = JsonRecord::ToJson(word);
  EXPECT_EQ(text, Golden("custom_word.json"));
  ExpectRoundTrip<Common::Inventory::PlainData::CustomStringItemData>(text);

  // A default own word has no texts: written as "" like a missing GUID.
  EXPECT_EQ(JsonRecord::ToJson(Common::Inventory::PlainData::CustomStringItemData()),
            R"({"_assetGuid":{"assetGUID":""},"_isEquipped":false,"_count":1,"textContent":"","itemCategory":""})");
}

// Buys 1 of 3 pieces at 5 coins, then asks for 5 with 2 left. The second fails on stock, since 95
// coins would cover 25, so the file holds one successful and one failed record.
TEST(SavedRecordFormat, ShopWithItsTransactionRecords) {
  EconomyScene scene;
  scene.Init(100, {Stock(kLaoban, 5, 3)});
  const auto laoban = scene.ShopEntry(scene.catalogue.laoban);
  const auto ignore = [](std::shared_ptr<Common::Shop::ShopTransactionProcessResult>) {};
  using Common::Shop::ShopTransaction;
  using Common::Shop::ShopTransactionType;
  scene.shop->OnNewTransactionIn(std::make_shared<ShopTransaction>(laoban, ShopTransactionType::Buy, 1), ignore);
  scene.shop->OnNewTransactionIn(std::make_shared<ShopTransaction>(laoban, ShopTransactionType::Buy, 5), ignore);

  // Converts the shop's live data to its saved form. The engine has not been run, so the records
  // are already there before the settlement delay ends.
  const auto saved =
      Common::Shop::PlainData::ShopDataConverter(engine::Ref<ItemDatabaseSO>(scene.catalogue.database)).ConvertFrom(scene.shop->GetData());
  const std::string text = JsonRecord::ToJson(*saved);
  // The snapshot names the definition by its instance id in this run.
  EXPECT_EQ(text, Replace(Golden("shop.json"), "@LAOBAN@", std::to_string(scene.catalogue.laoban->GetInstanceID())));
  ExpectRoundTrip<ShopData>(text);
}

}  // namespace
