// The authored economy content: the catalogue and defaults in content/ load, every GUID is
// unique and resolves, the defaults make a playable first game, saved bytes are stable, and
// malformed content is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/CurrencySystem/CurrencyController.h"
#include "Common/CurrencySystem/CurrencyDataConverter.h"
#include "Common/Inventory/InventoryController.h"
#include "Common/Inventory/InventoryDataConverter.h"
#include "Common/Shop/MonoBehaviors/ShopController.h"
#include "Common/Shop/PlainData/ShopDataConverter.h"
#include "Objects/Items/AnimationItemDataSo.h"
#include "Objects/Items/EconomyContent.h"
#include "Objects/Items/SpriteItemDataSo.h"
#include "Objects/Items/StringItemDataSo.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Guid.h"
#include "engine/render/RenderContent.h"
#include "engine/storage/Application.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/Resources.h"
#include "support/TempFolder.h"

namespace {

using Common::CurrencySystem::CurrencyController;
using Common::CurrencySystem::CurrencyDataObject;
using Common::Inventory::InventoryController;
using Common::Inventory::InventoryDataObject;
using Common::Item::ScriptableObjects::ItemDatabaseSO;
using Common::Item::ScriptableObjects::ItemDataSO;
using Common::Shop::ShopDataUpdate;
using Common::Shop::MonoBehaviors::ShopController;
using Common::Shop::ScirptableObjects::ShopDataObject;
using engine::Resources;
using Objects::Items::EconomyContent;

// Called again after every Resources::Clear() in these tests, before the next Load.
void RegisterAllLoaders() {
  engine::RenderContent::RegisterLoaders();
  engine::AnimationClip::RegisterLoader();
  EconomyContent::RegisterLoaders();
}

struct AuthoredContent : ::testing::Test {
  void SetUp() override {
    Resources::Clear();
    // The content path is shared by the whole process and the loader tests below point it at
    // temporary folders, so each test of this fixture sets it before loading.
    engine::Application::SetContentPath("");
    RegisterAllLoaders();
  }
  void TearDown() override { Resources::Clear(); }

  static engine::Ref<ItemDatabaseSO> Catalogue() { return Resources::Load<ItemDatabaseSO>(EconomyContent::kItemDatabasePath); }
  static bool InCatalogue(const ItemDatabaseSO& catalogue, const engine::Ref<ItemDataSO>& item) {
    // A null item gives false before the search starts. The search compares references, so the
    // entry has to hold the catalogue's own item and not an equal copy.
    return item && std::find(catalogue.items.begin(), catalogue.items.end(), item) != catalogue.items.end();
  }
};

TEST_F(AuthoredContent, CatalogueGuidsAreUniqueAndEveryDefinitionIsComplete) {
  // The capture starts before the load, so errors raised while loading can be printed if the
  // catalogue is null and are also seen by the check for no errors further down.
  engine::LogCapture log;
  const engine::Ref<ItemDatabaseSO> catalogue = Catalogue();
  ASSERT_TRUE(catalogue) << ::testing::PrintToString(log.Texts());
  ASSERT_GE(catalogue->items.size(), 20u);

  std::set<std::string> guids;
  std::set<std::string> kinds;
  // Categories are told apart by address, so two that shared a name would still count as two.
  std::set<const void*> usedCategories;
  for (const engine::Ref<ItemDataSO>& item : catalogue->items) {
    ASSERT_TRUE(item);
    SCOPED_TRACE(item->name());
    const std::string guid = item->AssetGUID()->ToString();
    EXPECT_TRUE(engine::Guid::IsValidText(guid));
    // insert() reports false in second when the GUID is already in the set, so the second item of
    // a repeated pair is the one named in the failure.
    EXPECT_TRUE(guids.insert(guid).second) << "repeated GUID " << guid;
    EXPECT_EQ(catalogue->GetItem(item->AssetGUID()), item);  // resolves to itself
    EXPECT_FALSE(item->displayName.empty());
    EXPECT_FALSE(item->isCreatedByUser);
    ASSERT_TRUE(item->category);
    EXPECT_NE(std::find(catalogue->ItemCategories.begin(), catalogue->ItemCategories.end(), item->category),
              catalogue->ItemCategories.end());
    usedCategories.insert(item->category.Get());
    // The concrete class decides which content is checked. Each branch notes its kind, so the
    // comparison after the loop fails if a kind has no item at all.
    if (const auto* word = dynamic_cast<const Objects::Items::StringItemDataSo*>(item.Get())) {
      kinds.insert("String");
      EXPECT_EQ(word->textContent, word->displayName);
      // size() counts bytes and a common CJK character takes three in UTF-8, so the limit is 12
      // bytes. A word of two characters such as 大爷 takes 6.
      EXPECT_LE(word->textContent.size(), 4u * 3u);  // short: at most four CJK characters
    } else if (const auto* mask = dynamic_cast<const Objects::Items::SpriteItemDataSo*>(item.Get())) {
      kinds.insert("Sprite");
      // These are assertions that end the test, because the lines after them go through the sprite
      // and its texture and would crash on a null.
      ASSERT_TRUE(mask->faceMaskSprite);
      ASSERT_TRUE(mask->faceMaskSprite->texture());
      EXPECT_EQ(mask->faceMaskSprite->texture()->width(), 128);
      EXPECT_EQ(mask->faceMaskSprite->texture()->height(), 128);
    } else if (const auto* animation = dynamic_cast<const Objects::Items::AnimationItemDataSo*>(item.Get())) {
      kinds.insert("Animation");
      ASSERT_TRUE(animation->animationClip);
      EXPECT_GT(animation->animationClip->length, 0.0f);
    }
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"Animation", "Sprite", "String"}));
  // Every category used was checked above to be in the catalogue's list, so equal counts mean that
  // each listed category has at least one item.
  EXPECT_EQ(usedCategories.size(), catalogue->ItemCategories.size());  // no empty category
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());

  // Forms of address and sentences exist for the knock phrase.
  std::set<std::string> categoryNames;
  for (const auto& category : catalogue->ItemCategories) categoryNames.insert(category->name());
  EXPECT_TRUE(categoryNames.count("CallMe") && categoryNames.count("Sentence"));
}

TEST_F(AuthoredContent, DefaultsAndUpdatesNameOnlyCatalogueItems) {
  const engine::Ref<ItemDatabaseSO> catalogue = Catalogue();
  ASSERT_TRUE(catalogue);
  const auto wallet = Resources::Load<CurrencyDataObject>(EconomyContent::kDefaultCurrencyPath);
  const auto inventory = Resources::Load<InventoryDataObject>(EconomyContent::kDefaultInventoryPath);
  const auto shop = Resources::Load<ShopDataObject>(EconomyContent::kDefaultShopPath);
  const auto updates = Resources::LoadAll<ShopDataUpdate>(EconomyContent::kShopUpdatesFolder);
  // All three defaults are dereferenced from here on, so a null one has to end the test now.
  ASSERT_TRUE(wallet && inventory && shop);
  ASSERT_FALSE(updates.empty());

  for (const auto& entry : inventory->items) EXPECT_TRUE(InCatalogue(*catalogue, entry->item));
  for (const auto& entry : shop->items) EXPECT_TRUE(InCatalogue(*catalogue, entry->item));
  EXPECT_TRUE(shop->records.empty());
  for (const auto& update : updates) {
    // An update not newer than the default shop would have nothing to bring to a new player, so
    // its number has to be strictly greater than the shop's version.
    EXPECT_GT(update->newVerNumber, shop->version);
    for (const auto& entry : update->ItemsToAdd) EXPECT_TRUE(InCatalogue(*catalogue, entry->item));
    for (const auto& entry : update->ItemsToRemove) {
      // Every removal matches a default entry exactly, so the update really takes it out.
      EXPECT_TRUE(std::any_of(shop->items.begin(), shop->items.end(), [&](const auto& e) { return e->Equals(entry); }));
    }
  }

  // A playable first game: a few things the starting coins buy, and dearer goals.
  const int coins = wallet->coinCurrent;
  EXPECT_GT(coins, 0);
  // The limits follow the starting coins, so the prices can be retuned together. With 50 coins, at
  // least three entries must cost 50 or less and at least three more than 500.
  EXPECT_GE(std::count_if(shop->items.begin(), shop->items.end(), [&](const auto& e) { return e->Value() <= coins; }), 3);
  EXPECT_GE(std::count_if(shop->items.begin(), shop->items.end(), [&](const auto& e) { return e->Value() > 10 * coins; }), 3);
  for (const auto& entry : shop->items) {
    // A price of zero would pass the affordability count above, so free entries are ruled out
    // here, along with entries that have nothing to sell.
    EXPECT_GT(entry->Value(), 0);
    EXPECT_GT(entry->Count(), 0);
  }
  EXPECT_TRUE(std::any_of(inventory->items.begin(), inventory->items.end(), [](const auto& e) { return e->isEquipped(); }));
}

// Start-up from the defaults, a purchase, a save, a load and a second save.
TEST_F(AuthoredContent, SavedBytesAreStableAcrossALoadAndASecondSave) {
  engine::LogCapture quiet;  // the equip toast
  engine::Engine engine;
  const engine::Ref<ItemDatabaseSO> catalogue = Catalogue();
  ASSERT_TRUE(catalogue);
  auto coinChange = std::make_shared<IntEventChannelSO>();
  engine::GameObject* player = engine.ActiveScene().CreateGameObject("PlayerController");
  auto* wallet = player->AddComponent<CurrencyController>();
  auto* shop = player->AddComponent<ShopController>();
  auto* inventory = player->AddComponent<InventoryController>();
  // The folder is set before start() because the shop applies its updates inside Init.
  shop->ShopUpdatesDataFolder = EconomyContent::kShopUpdatesFolder;

  Common::CurrencySystem::CurrencyDataConverter currencyConverter;
  Common::Shop::PlainData::ShopDataConverter shopConverter(catalogue);
  Common::Inventory::InventoryDataConverter inventoryConverter(catalogue);
  // Used twice on the same three components, first with the default records and then with those
  // read back from the save, so the second call has to replace the state left by the first.
  const auto start = [&](std::shared_ptr<Common::CurrencySystem::PlainData::CurrencyData> c,
                         std::shared_ptr<Common::Shop::PlainData::ShopData> s,
                         std::shared_ptr<Common::Inventory::PlainData::InventoryData> i) {
    wallet->Init(c, engine::Ref<IntEventChannelSO>(coinChange), nullptr);
    // The wallet is initialised first because the shop is given it, and the inventory comes last
    // because it is given both.
    shop->Init(s, engine::Ref<CurrencyController>(wallet), catalogue);
    inventory->Init(i, engine::Ref<CurrencyController>(wallet), engine::Ref<ShopController>(shop), catalogue);
    // Init is followed by one InitOneItem call per entry, so entries are set up singly after the
    // inventory has its data.
    for (const auto& entry : inventory->GetData()->items) inventory->InitOneItem(entry);
  };
  // One record per line in the order currency, shop, inventory. The reload below picks the lines
  // by index, so the order here and the indices there must change together.
  const auto save = [&] {
    return engine::JsonRecord::ToJson(*currencyConverter.ConvertFrom(wallet->GetData())) + "\n" +
           engine::JsonRecord::ToJson(*shopConverter.ConvertFrom(shop->GetData())) + "\n" +
           engine::JsonRecord::ToJson(*inventoryConverter.ConvertFrom(inventory->GetData()));
  };

  // A new player's records, as the player-data manager builds them from the defaults.
  start(currencyConverter.ConvertFrom(Resources::Load<CurrencyDataObject>(EconomyContent::kDefaultCurrencyPath)),
        shopConverter.ConvertFrom(Resources::Load<ShopDataObject>(EconomyContent::kDefaultShopPath)),
        inventoryConverter.ConvertFrom(Resources::Load<InventoryDataObject>(EconomyContent::kDefaultInventoryPath)));
  EXPECT_EQ(shop->GetData()->version, 2);  // the shipped update applied at Init
  // The entry is copied out of the list, so it stays usable whatever the purchase does to the
  // list. The shop must not be empty, since the result of min_element is dereferenced at once.
  const auto cheapest = *std::min_element(shop->items()->begin(), shop->items()->end(),
                                          [](const auto& a, const auto& b) { return a->Value() < b->Value(); });
  // The callback ignores its argument; the outcome is read from the shop's records after the
  // engine has run for a while.
  shop->OnNewTransactionIn(std::make_shared<Common::Shop::ShopTransaction>(cheapest, Common::Shop::ShopTransactionType::Buy, 1),
                           [](std::shared_ptr<Common::Shop::ShopTransactionProcessResult>) {});
  engine.RunFor(0.6f);
  // back() needs a non-empty inventory. The click changes what is equipped, so the save covers
  // more than the purchase.
  inventory->OnItemClicked(inventory->items()->back());
  ASSERT_EQ(shop->GetData()->records.size(), 1u);
  ASSERT_TRUE(shop->GetData()->records[0]->result->isSucceeded);

  const std::string first = save();
  const auto lines = [](const std::string& text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    // Each newline ends a piece and the text after the last one is added below, so two newlines
    // give three pieces. For "a\nb" the loop adds "a", moves on to index 2, and "b" is added as
    // the rest.
    for (std::size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1) out.push_back(text.substr(at, nl - at));
    out.push_back(text.substr(at));
    return out;
  };
  const std::vector<std::string> saved = lines(first);
  // Exactly three lines also shows that no record contains a raw newline, which would shift the
  // indices used next.
  ASSERT_EQ(saved.size(), 3u);
  start(std::make_shared<Common::CurrencySystem::PlainData::CurrencyData>(
            engine::JsonRecord::FromJson<Common::CurrencySystem::PlainData::CurrencyData>(saved[0])),
        std::make_shared<Common::Shop::PlainData::ShopData>(engine::JsonRecord::FromJson<Common::Shop::PlainData::ShopData>(saved[1])),
        std::make_shared<Common::Inventory::PlainData::InventoryData>(
            engine::JsonRecord::FromJson<Common::Inventory::PlainData::InventoryData>(saved[2])));
  // The whole text is compared, so a changed member order, number format or lost field fails as
  // well as a wrong value.
  EXPECT_EQ(save(), first);
}

// Loading the same content at the same point gives the same instance ids, so the ids written
// into transaction records are the same from run to run.
TEST_F(AuthoredContent, InstanceIdsDependOnlyOnTheContentAndWhenItIsLoaded) {
  const auto offsets = [] {
    // The next free id is read before the load and subtracted from every id, so the earlier use of
    // the counter does not matter. If the next id is 100, an object given 103 counts as 3.
    const int base = engine::Object::PeekNextInstanceID();
    const engine::Ref<ItemDatabaseSO> catalogue = Catalogue();
    std::vector<int> ids;
    for (const auto& category : catalogue->ItemCategories) ids.push_back(category->GetInstanceID() - base);
    for (const auto& item : catalogue->items) ids.push_back(item->GetInstanceID() - base);
    return ids;
  };
  const std::vector<int> first = offsets();
  // Without the clear the second call could return the instances already loaded. Their ids lie
  // below the new base, so the offsets would come out negative.
  Resources::Clear();
  RegisterAllLoaders();
  EXPECT_EQ(offsets(), first);
}

struct MalformedCase {
  const char* name;
  std::string catalogue;
  std::string errorFragment;
};

// Wraps item texts, joined by commas, in a catalogue whose only category is CallMe. Tests of the
// fixture above get its member of the same name instead, which loads the authored catalogue.
std::string Catalogue(const std::string& items) {
  return R"({"categories":[{"name":"CallMe","displayName":"称呼"}],"items":[)" + items + "]}";
}
// The extra text is placed just before the closing brace, so it must bring its own leading comma,
// as in ,"colour":"red".
std::string Word(const std::string& name, const std::string& guid, const std::string& extra = "") {
  return R"({"name":")" + name + R"(","guid":")" + guid + R"(","kind":"String","displayName":"大爷","category":"CallMe","textContent":"大爷")" +
         extra + "}";
}

TEST(EconomyContentLoader, MalformedCataloguesAreRefused) {
  const std::string g1 = "11111111-1111-4111-8111-111111111111";
  const std::string g2 = "22222222-2222-4222-8222-222222222222";
  const std::vector<MalformedCase> cases = {
      {"well formed", Catalogue(Word("a", g1) + "," + Word("b", g2)), ""},
      {"repeated GUID", Catalogue(Word("a", g1) + "," + Word("b", g1)), "repeats the GUID"},
      {"upper-case GUID", Catalogue(Word("a", "AAAAAAAA-1111-4111-8111-111111111111")), "not a lower-case GUID"},
      {"not a GUID", Catalogue(Word("a", "1234")), "not a lower-case GUID"},
      {"repeated name", Catalogue(Word("a", g1) + "," + Word("a", g2)), "repeated name"},
      {"unknown member", Catalogue(Word("a", g1, R"(,"colour":"red")")), R"(unknown member "colour")"},
      {"member of another kind", Catalogue(Word("a", g1, R"(,"faceMaskSprite":"x")")), R"(unknown member "faceMaskSprite")"},
      {"unknown category", R"({"categories":[],"items":[)" + Word("a", g1) + "]}", "unknown category"},
      {"unknown kind",
       Catalogue(R"({"name":"a","guid":")" + g1 + R"(","kind":"Sound","displayName":"x","category":"CallMe"})"),
       "unknown kind"},
      {"missing picture",
       Catalogue(R"({"name":"a","guid":")" + g1 +
                 R"(","kind":"Sprite","displayName":"x","category":"CallMe","faceMaskSprite":"Nope"})"),
       "has no picture"},
      {"missing display name", Catalogue(R"({"name":"a","guid":")" + g1 + R"(","kind":"String","category":"CallMe","textContent":"x"})"),
       R"(the member "displayName" is missing)"},
      {"not JSON", "{", ""},
  };
  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has a folder of its own, which must exist until the load is done. The file is
    // written and the path set before the Load that reads it.
    test_support::TempFolder content;
    content.Put("Items/ItemDatabase.json", c.catalogue);
    Resources::Clear();
    engine::Application::SetContentPath(content.Path());
    RegisterAllLoaders();
    // The capture starts right before the load, so the error count below covers this case alone.
    engine::LogCapture log;
    const auto catalogue = Resources::Load<ItemDatabaseSO>(EconomyContent::kItemDatabasePath);
    // The branch is chosen by the case's name, so renaming the first case would make the test
    // expect it to be refused.
    if (std::string(c.name) == "well formed") {
      ASSERT_TRUE(catalogue);
      EXPECT_EQ(catalogue->items.size(), 2u);
      // Every item is also a resource under the catalogue's path followed by its name, and loading
      // it gives the same instance as the list. A name therefore has to stand for one item only.
      EXPECT_EQ(Resources::Load<ItemDataSO>("Items/ItemDatabase/b"), catalogue->items[1]);
    } else {
      EXPECT_FALSE(catalogue);
      // One mistake must give exactly one error, with no further messages caused by the first.
      ASSERT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
      EXPECT_TRUE(log.ContainsFragment(c.errorFragment)) << log.Texts()[0];
    }
  }
  // The cache and the content path outlive this test, so both are reset once the last temporary
  // folder is gone.
  Resources::Clear();
  engine::Application::SetContentPath("");
}

TEST(EconomyContentLoader, NumbersOutsideTheFieldsAreRefusedNamingFileAndMember) {
  // The first number is the largest unsigned 64-bit value, which would become -1 if it were cut
  // down to 32 bits. The second would become 2 if its fraction were dropped. Both have to be
  // refused and quoted as written.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"coinCurrent":18446744073709551615,"coinCollected":0})",
       "DefaultCurrency.json: coinCurrent: 18446744073709551615 is not a 32-bit integer"},
      {R"({"coinCurrent":1,"coinCollected":2.5})", "DefaultCurrency.json: coinCollected: 2.5 is not a 32-bit integer"},
  };
  for (const auto& [text, error] : cases) {
    test_support::TempFolder content;
    content.Put("Economy/DefaultCurrency.json", text);
    Resources::Clear();
    engine::Application::SetContentPath(content.Path());
    RegisterAllLoaders();
    engine::LogCapture log;
    EXPECT_FALSE(Resources::Load<CurrencyDataObject>(EconomyContent::kDefaultCurrencyPath)) << text;
    EXPECT_TRUE(log.ContainsFragment(error)) << (log.Texts().empty() ? "" : log.Texts()[0]);
  }
  Resources::Clear();
  engine::Application::SetContentPath("");
}

TEST(EconomyContentLoader, EntriesMustNameCatalogueItems) {
  test_support::TempFolder content;
  // The catalogue is valid and holds a single item, so the shop's GUID starting with 9 matches
  // nothing in it.
  content.Put("Items/ItemDatabase.json", Catalogue(Word("a", "11111111-1111-4111-8111-111111111111")));
  content.Put("Shop/DefaultShop.json",
              R"({"version":1,"items":[{"item":"99999999-1111-4111-8111-111111111111","version":1,"value":1,"count":1}]})");
  // This entry names the item that does exist, so its only mistake is the number 1 where a boolean
  // belongs.
  content.Put("Economy/DefaultInventory.json",
              R"({"items":[{"item":"11111111-1111-4111-8111-111111111111","count":1,"isEquipped":1}]})");
  Resources::Clear();
  engine::Application::SetContentPath(content.Path());
  RegisterAllLoaders();
  engine::LogCapture log;
  EXPECT_FALSE(Resources::Load<ShopDataObject>(EconomyContent::kDefaultShopPath));
  EXPECT_TRUE(log.ContainsFragment("which no item of the catalogue carries"));
  EXPECT_FALSE(Resources::Load<InventoryDataObject>(EconomyContent::kDefaultInventoryPath));
  // Both loads write to the same log. The two fragments differ, so the shop's error cannot satisfy
  // this check.
  EXPECT_TRUE(log.ContainsFragment(R"(isEquipped: true or false is expected)"));
  Resources::Clear();
  engine::Application::SetContentPath("");
}

}  // namespace
