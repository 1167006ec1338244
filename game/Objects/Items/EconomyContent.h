#pragma once
// EconomyContent: the content loaders of the economy's authored data, and where that data lives
// under the content folder (engine::Application::ContentPath()).
//
//   Items/ItemDatabase.json      the catalogue: categories and item definitions
//   Items/FaceMasks/<name>.png   face-mask pictures (loaded as engine::Sprite)
//   Items/Animations/<name>.anim animation clips (loaded as engine::AnimationClip)
//   Economy/DefaultCurrency.json the wallet of a new player
//   Economy/DefaultInventory.json the inventory of a new player
//   Shop/DefaultShop.json        the shop of a new player (stock, prices, version)
//   Shop/Updates/<file>.json     shop updates; every file of the folder is one update, loaded in
//                                order of resource path (file name), which decides between
//                                updates with the same number
//
// RegisterLoaders registers the loaders for ItemDatabaseSO, CurrencyDataObject,
// InventoryDataObject, ShopDataObject and ShopDataUpdate (all ".json"). Pictures and clips need
// the render module's and the animation module's loaders (RenderContent::RegisterLoaders,
// AnimationClip::RegisterLoader), registered by the program too. Call it again after
// Resources::Clear.
//
// Formats (unknown or missing members are errors, so that typing mistakes do not pass):
//
// Catalogue:
//   { "categories": [ { "name": "CallMe", "displayName": "称呼" }, ... ],
//     "items": [ { "name": "CallMe_Daye", "guid": "<GUID text>", "kind": "String",
//                  "displayName": "大爷", "category": "CallMe", "textContent": "大爷" },
//                { ..., "kind": "Sprite", "faceMaskSprite": "Items/FaceMasks/LuckyCat" },
//                { ..., "kind": "Animation", "animationClip": "Items/Animations/DeepBow" } ] }
//   "name" is the asset's name (unique); "guid" is a unique GUID text; "category" names one of
//   the categories. Categories, then definitions (each followed by its picture or clip), are made
//   in file order, so instance ids are the same for the same content loaded at the same point.
//   Each definition and category is registered under "Items/ItemDatabase/<name>", which keeps
//   it alive.
// Wallet:     { "coinCurrent": 30, "coinCollected": 30 }
// Inventory:  { "items": [ { "item": "<GUID>", "count": 1, "isEquipped": true }, ... ] }
// Shop:       { "version": 1, "items": [ SHOPENTRY, ... ] }
// Shop update: { "newVerNumber": 2, "ItemsToRemove": [ SHOPENTRY, ... ], "ItemsToAdd": [ ... ] }
//   SHOPENTRY:  { "item": "<GUID>", "version": 1, "value": 5, "count": 10 } (value: price of one
//               piece; count: stock)
// Entries name definitions of the catalogue by GUID; a GUID the catalogue lacks is an error.
#include <memory>
#include <string>

#include "Common/CurrencySystem/CurrencyDataObject.h"
#include "Common/Inventory/InventoryDataObject.h"
#include "Common/Item/ScriptableObjects/ItemDatabaseSO.h"
#include "Common/Shop/ScirptableObjects/ShopDataObject.h"
#include "Common/Shop/ShopDataUpdate.h"

namespace Objects::Items {

class EconomyContent {
 public:
  static constexpr const char* kItemDatabasePath = "Items/ItemDatabase";
  static constexpr const char* kDefaultCurrencyPath = "Economy/DefaultCurrency";
  static constexpr const char* kDefaultInventoryPath = "Economy/DefaultInventory";
  static constexpr const char* kDefaultShopPath = "Shop/DefaultShop";
  // The value of ShopController::ShopUpdatesDataFolder in the game's scenes.
  static constexpr const char* kShopUpdatesFolder = "Shop/Updates";

  static void RegisterLoaders();

  // The loaders themselves (file: the file to read; resourcePath: its resource path). Each
  // throws JsonError for malformed content and IOError for an unreadable file.
  static std::shared_ptr<Common::Item::ScriptableObjects::ItemDatabaseSO> LoadItemDatabase(
      const std::string& file, const std::string& resourcePath);
  static std::shared_ptr<Common::CurrencySystem::CurrencyDataObject> LoadCurrency(const std::string& file,
                                                                                  const std::string& resourcePath);
  static std::shared_ptr<Common::Inventory::InventoryDataObject> LoadInventory(const std::string& file,
                                                                               const std::string& resourcePath);
  static std::shared_ptr<Common::Shop::ScirptableObjects::ShopDataObject> LoadShop(const std::string& file,
                                                                                   const std::string& resourcePath);
  static std::shared_ptr<Common::Shop::ShopDataUpdate> LoadShopUpdate(const std::string& file,
                                                                      const std::string& resourcePath);
};

}  // namespace Objects::Items
