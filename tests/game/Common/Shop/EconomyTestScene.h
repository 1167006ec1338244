/*
 * Builds a working economy in memory, so that shop tests need no asset files. TestCatalogue makes
 * the word definitions, Stock and Owned make saved entries that point at them by GUID text, and
 * EconomyScene puts wallet, shop and inventory on one player object. Construction only creates the
 * parts; Init must run before a test trades, and it fills the wallet first because the shop and
 * inventory are given references to it. Both structs build their members with default initialisers
 * that use earlier members, so declaration order matters.
 */
#pragma once
// A small economy for tests: a catalogue made in code, an engine with a player object holding a
// wallet, a shop and an inventory, and the two coin channels.
#include <memory>
#include <string>
#include <vector>

#include "Common/CurrencySystem/CurrencyController.h"
#include "Common/CurrencySystem/PlainData/CurrencyData.h"
#include "Common/Inventory/InventoryController.h"
#include "Common/Inventory/PlainData/InventoryData.h"
#include "Common/Item/AssetGUID.h"
#include "Common/Item/ScriptableObjects/ItemCategory.h"
#include "Common/Item/ScriptableObjects/ItemDatabaseSO.h"
#include "Common/Shop/MonoBehaviors/ShopController.h"
#include "Common/Shop/PlainData/ShopData.h"
#include "Common/Utils/EventChannels/ScriptableObjects/IntEventChannelSO.h"
#include "Objects/Items/StringItemDataSo.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace economy_test {

using Common::CurrencySystem::CurrencyController;
using Common::CurrencySystem::PlainData::CurrencyData;
using Common::Inventory::InventoryController;
using Common::Inventory::InventoryItemController;
using Common::Inventory::PlainData::InventoryData;
using Common::Inventory::PlainData::InventoryItemData;
using Common::Item::AssetGUID;
using Common::Item::ScriptableObjects::ItemCategory;
using Common::Item::ScriptableObjects::ItemDatabaseSO;
using Common::Item::ScriptableObjects::ItemDataSO;
using Common::Shop::MonoBehaviors::ShopController;
using Common::Shop::MonoBehaviors::ShopItemController;
using Common::Shop::PlainData::ShopData;
using Common::Shop::PlainData::ShopItemData;

// GUID texts of the test catalogue's words, in catalogue order.
inline const char* const kLaoban = "00000000-0000-4000-8000-000000000001";
inline const char* const kDaxia = "00000000-0000-4000-8000-000000000002";
inline const char* const kGongxi = "00000000-0000-4000-8000-000000000003";
// Never passed to AddWord, so an entry with this GUID has no definition in the catalogue.
inline const char* const kUnknown = "00000000-0000-4000-8000-0000000000ff";

// Owns a catalogue of three words in two categories.
struct TestCatalogue {
  // Must stay the first member: initialisers run in declaration order, and MakeCategory and
  // AddWord both append to the database.
  std::shared_ptr<ItemDatabaseSO> database = std::make_shared<ItemDatabaseSO>("ItemDatabase");
  std::shared_ptr<ItemCategory> callMe = MakeCategory("CallMe", "称呼");
  std::shared_ptr<ItemCategory> sentence = MakeCategory("Sentence", "祝福语");
  // Holds shared ownership of the words for the catalogue's lifetime. It has to stand above
  // laoban, daxia and gongxi, whose initialisers push into it.
  std::vector<std::shared_ptr<ItemDataSO>> owned;
  engine::Ref<ItemDataSO> laoban = AddWord("CallMe_Laoban", kLaoban, "老板", callMe);
  engine::Ref<ItemDataSO> daxia = AddWord("CallMe_Daxia", kDaxia, "大侠", callMe);
  engine::Ref<ItemDataSO> gongxi = AddWord("Sentence_Gongxi", kGongxi, "恭喜发财", sentence);

  // Also appends the category to the database, so the order of the calls is the order of the
  // category list.
  std::shared_ptr<ItemCategory> MakeCategory(const std::string& name, const std::string& caption) {
    auto category = std::make_shared<ItemCategory>(name);
    category->DisplayName = caption;
    database->ItemCategories.emplace_back(category);
    return category;
  }

  // Creates the definition, files it under its category and lists it in the database. The same
  // text serves as content and display name, which lets tests recognise a word by its caption.
  engine::Ref<ItemDataSO> AddWord(const std::string& name, const std::string& guid, const std::string& text,
                                  const std::shared_ptr<ItemCategory>& category) {
    auto word = std::make_shared<Objects::Items::StringItemDataSo>(name);
    word->textContent = text;
    word->displayName = text;
    word->category = engine::Ref<ItemCategory>(category);
    // Saved entries refer to a definition by this GUID, so it must equal the text given to Stock
    // or Owned.
    word->SetAssetGUID(std::make_shared<AssetGUID>(guid));
    owned.push_back(word);
    database->items.emplace_back(word);
    return engine::Ref<ItemDataSO>(word);
  }
};

// Takes price before stock, while the ShopItemData constructor takes version, stock, price.
// Stock(kLaoban, 10, 5) is five pieces at 10 coins each, version 1.
inline std::shared_ptr<ShopItemData> Stock(const std::string& guid, int value, int count, int version = 1) {
  return std::make_shared<ShopItemData>(std::make_shared<AssetGUID>(guid), version, count, value);
}

// Makes a new AssetGUID object per entry, so an entry is tied to its definition by the GUID's text
// and not by a shared object.
inline std::shared_ptr<InventoryItemData> Owned(const std::string& guid, int count, bool isEquipped) {
  return std::make_shared<InventoryItemData>(std::make_shared<AssetGUID>(guid), isEquipped, count);
}

// The player object of a scene: wallet, shop and inventory, initialised in the start-up order.
struct EconomyScene {
  // Declared first because the player below is created in its active scene; for the same reason it
  // is destroyed last.
  engine::Engine engine;
  TestCatalogue catalogue;
  std::shared_ptr<IntEventChannelSO> coinChange = std::make_shared<IntEventChannelSO>("CoinChangeChannel");
  std::shared_ptr<IntEventChannelSO> coinUpdate = std::make_shared<IntEventChannelSO>("CoinUpdatedChannel");
  engine::GameObject* player = engine.ActiveScene().CreateGameObject("PlayerController");
  // Plain pointers to components on one object, so disabling the player affects wallet, shop and
  // inventory together.
  CurrencyController* wallet = player->AddComponent<CurrencyController>();
  ShopController* shop = player->AddComponent<ShopController>();
  InventoryController* inventory = player->AddComponent<InventoryController>();

  // Initialises the three stores; the inventory's saved entries are wrapped as the player's
  // inventory does at start-up.
  void Init(int coins, std::vector<std::shared_ptr<ShopItemData>> stock,
            std::vector<std::shared_ptr<InventoryItemData>> owned = {}, int shopVersion = 1) {
    // The wallet comes first since both later calls receive it. The one coin figure fills both
    // CurrencyData arguments.
    wallet->Init(std::make_shared<CurrencyData>(coins, coins), engine::Ref<IntEventChannelSO>(coinChange),
                 engine::Ref<IntEventChannelSO>(coinUpdate));
    // Starts with an empty record list, so the records a test counts come from its own
    // transactions.
    shop->Init(std::make_shared<ShopData>(std::move(stock), std::vector<std::shared_ptr<Common::Shop::ShopTransactionRecord>>{},
                                          shopVersion),
               engine::Ref<CurrencyController>(wallet), engine::Ref<ItemDatabaseSO>(catalogue.database));
    // Comes after the shop because the inventory is handed a reference to it.
    inventory->Init(std::make_shared<InventoryData>(std::move(owned)), engine::Ref<CurrencyController>(wallet),
                    engine::Ref<ShopController>(shop), engine::Ref<ItemDatabaseSO>(catalogue.database));
    for (const auto& entry : inventory->GetData()->items) inventory->InitOneItem(entry);
  }

  // The shop's wrapper selling definition, or null.
  std::shared_ptr<ShopItemController> ShopEntry(const engine::Ref<ItemDataSO>& definition) const {
    // Compares definitions, not GUID texts, and returns the first match. Null is the answer once
    // an entry has sold out or been removed, so callers that expect a sale to empty the shop
    // should fetch the wrapper beforehand.
    for (const auto& wrapper : *shop->items())
      if (wrapper->GetItem() == definition) return wrapper;
    return nullptr;
  }
};

}  // namespace economy_test
