/*
 * Builds the catalogue, wallet, inventory, shop and shop updates from JSON files. Inventory, shop
 * and update entries hold only GUIDs, which are resolved against the catalogue fetched from the
 * resource system by its fixed path, so RegisterLoaders has to run before any of these three is
 * loaded. The catalogue loader makes categories before items, because items find their category by
 * name, and registers both only once the whole file has passed its checks.
 */
#include "Objects/Items/EconomyContent.h"

#include <algorithm>
#include <limits>
#include <set>
#include <string_view>
#include <vector>

#include "Objects/Items/AnimationItemDataSo.h"
#include "Objects/Items/SpriteItemDataSo.h"
#include "Objects/Items/StringItemDataSo.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Errors.h"
#include "engine/math/Guid.h"
#include "engine/render/Sprite.h"
#include "engine/storage/ContentReader.h"
#include "engine/storage/Resources.h"

namespace Objects::Items {
namespace {

using Common::Item::ScriptableObjects::ItemCategory;
using Common::Item::ScriptableObjects::ItemDatabaseSO;
using Common::Item::ScriptableObjects::ItemDataSO;

using engine::ContentObject;
using engine::ContentReader;
using engine::ContentValue;

// The catalogue that entries of the defaults and shop updates name by GUID.
engine::Ref<ItemDatabaseSO> Catalogue(const std::string& where) {
  // Goes through the resource system, not straight to LoadItemDatabase, so the loader registered
  // for the catalogue type does the work. The argument where names the file being read and opens
  // the error text.
  engine::Ref<ItemDatabaseSO> catalogue = engine::Resources::Load<ItemDatabaseSO>(EconomyContent::kItemDatabasePath);
  if (!catalogue) {
    throw engine::JsonError(where + ": the item catalogue \"" + EconomyContent::kItemDatabasePath + "\" cannot be loaded");
  }
  return catalogue;
}

// Fail throws on an unknown GUID, so callers can use the result without a null check.
engine::Ref<ItemDataSO> Definition(const ItemDatabaseSO& catalogue, const ContentObject& entry) {
  const std::string guid = entry.String("item");
  engine::Ref<ItemDataSO> item = catalogue.GetItem(std::make_shared<Common::Item::AssetGUID>(guid));
  if (!item) entry.Fail("names the GUID " + guid + ", which no item of the catalogue carries");
  return item;
}

// Shared by the shop's stock and both lists of an update. Order and repeats are kept, an empty
// list gives no entries, and one unknown GUID fails the whole list.
std::vector<std::shared_ptr<Common::Shop::ShopItemDataObject>> ShopEntries(const ItemDatabaseSO& catalogue,
                                                                         const std::vector<ContentValue>& list) {
  std::vector<std::shared_ptr<Common::Shop::ShopItemDataObject>> entries;
  for (const ContentValue& element : list) {
    const ContentObject entry = element.Object({"item", "version", "value", "count"});
    entries.push_back(std::make_shared<Common::Shop::ShopItemDataObject>(Definition(catalogue, entry), entry.Int("version"),
                                                                        entry.Int("value"), entry.Int("count")));
  }
  return entries;
}

// Sets only the name and the field that belongs to the kind; LoadItemDatabase adds display name,
// category and GUID afterwards. A new kind needs a branch here and its member in ItemMembers.
std::shared_ptr<ItemDataSO> MakeDefinition(const ContentObject& item, const std::string& kind) {
  if (kind == "String") {
    auto definition = std::make_shared<StringItemDataSo>(item.String("name"));
    definition->textContent = item.String("textContent");
    return definition;
  }
  if (kind == "Sprite") {
    // The definition is made before its picture is loaded. Swapping the two would change the order
    // of creation, and with it the instance ids.
    auto definition = std::make_shared<SpriteItemDataSo>(item.String("name"));
    const std::string path = item.String("faceMaskSprite");
    definition->faceMaskSprite = engine::Resources::Load<engine::Sprite>(path);
    if (!definition->faceMaskSprite) item.Fail("has no picture at \"" + path + "\"");
    return definition;
  }
  if (kind == "Animation") {
    auto definition = std::make_shared<AnimationItemDataSo>(item.String("name"));
    const std::string path = item.String("animationClip");
    definition->animationClip = engine::Resources::Load<engine::AnimationClip>(path);
    if (!definition->animationClip) item.Fail("has no animation clip at \"" + path + "\"");
    return definition;
  }
  // An unknown kind gets here only after the entry's name, GUID and category have passed. Fail
  // throws, so no return follows.
  item.Fail("has the unknown kind \"" + kind + "\" (String, Sprite or Animation)");
}

// The members an item of each kind may have ("" for any kind).
std::vector<std::string_view> ItemMembers(const std::string& kind) {
  // "Sprite" gives the five common members and faceMaskSprite, six in all; the empty kind gives
  // all eight. The views point at string literals, so they stay valid after the return.
  std::vector<std::string_view> members = {"name", "guid", "kind", "displayName", "category"};
  if (kind == "String" || kind.empty()) members.push_back("textContent");
  if (kind == "Sprite" || kind.empty()) members.push_back("faceMaskSprite");
  if (kind == "Animation" || kind.empty()) members.push_back("animationClip");
  return members;
}

// Authored GUIDs are written as new ones are made: lower-case 8-4-4-4-12 hex.
bool IsLowerCaseGuid(const std::string& text) {
  // Looking for A to F is enough, because the text has already passed as a GUID and hex digits are
  // its only letters.
  return engine::Guid::IsValidText(text) &&
         std::none_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'F'; });
}

}  // namespace

// All five loaders share the extension "json"; the type asked for in Load decides which one runs.
void EconomyContent::RegisterLoaders() {
  engine::Resources::RegisterLoader<ItemDatabaseSO>({"json"}, &LoadItemDatabase);
  engine::Resources::RegisterLoader<Common::CurrencySystem::CurrencyDataObject>({"json"}, &LoadCurrency);
  engine::Resources::RegisterLoader<Common::Inventory::InventoryDataObject>({"json"}, &LoadInventory);
  engine::Resources::RegisterLoader<Common::Shop::ScirptableObjects::ShopDataObject>({"json"}, &LoadShop);
  engine::Resources::RegisterLoader<Common::Shop::ShopDataUpdate>({"json"}, &LoadShopUpdate);
}

std::shared_ptr<ItemDatabaseSO> EconomyContent::LoadItemDatabase(const std::string& file,
                                                                 const std::string& resourcePath) {
  const ContentReader reader = ContentReader::FromFile(file);
  const ContentObject top = reader.Root({"categories", "items"});
  // The name is the part after the last slash: "Items/ItemDatabase" gives "ItemDatabase". Without
  // a slash, find_last_of returns npos, adding 1 wraps to 0, and the whole path is used.
  auto catalogue = std::make_shared<ItemDatabaseSO>(resourcePath.substr(resourcePath.find_last_of('/') + 1));

  // Categories and items share one set of names because both are registered under
  // resourcePath/name; a category and an item of the same name would claim the same path.
  std::set<std::string> names;
  const auto claimName = [&](const ContentObject& entry, const std::string& name) {
    if (name.empty() || !names.insert(name).second) entry.Fail("has an empty or repeated name \"" + name + "\"");
  };

  // These shared pointers hold the categories until they are registered at the end, and are also
  // what the items below search.
  std::vector<std::shared_ptr<ItemCategory>> madeCategories;
  for (const ContentValue& element : top.Array("categories")) {
    const ContentObject entry = element.Object({"name", "displayName"});
    const std::string name = entry.String("name");
    claimName(entry, name);
    auto category = std::make_shared<ItemCategory>(name);
    category->DisplayName = entry.String("displayName");
    madeCategories.push_back(category);
    catalogue->ItemCategories.emplace_back(category);
  }

  std::set<std::string> guids;
  std::vector<std::shared_ptr<ItemDataSO>> madeItems;
  for (const ContentValue& element : top.Array("items")) {
    // The entry is opened twice: first with the members of every kind allowed, just to read
    // "kind", then with those of its own kind. A "String" item with a faceMaskSprite passes the
    // first time and is rejected the second.
    const std::string kind = element.Object(ItemMembers("")).String("kind");
    const ContentObject entry = element.Object(ItemMembers(kind));
    const std::string name = entry.String("name");
    claimName(entry, name);
    const std::string guid = entry.String("guid");
    if (!IsLowerCaseGuid(guid)) {
      entry.Fail("has \"" + guid + "\", which is not a lower-case GUID text");
    }
    // The set compares plain text. Since upper-case letters were refused above, one GUID cannot
    // get in twice under two spellings.
    if (!guids.insert(guid).second) entry.Fail("repeats the GUID " + guid);
    const std::string categoryName = entry.String("category");
    const auto category = std::find_if(madeCategories.begin(), madeCategories.end(),
                                       [&](const std::shared_ptr<ItemCategory>& c) { return c->name() == categoryName; });
    if (category == madeCategories.end()) entry.Fail("names the unknown category \"" + categoryName + "\"");

    std::shared_ptr<ItemDataSO> definition = MakeDefinition(entry, kind);
    definition->displayName = entry.String("displayName");
    // Points at the same category object the catalogue lists, not at a copy.
    definition->category = engine::Ref<ItemCategory>(*category);
    definition->SetAssetGUID(std::make_shared<Common::Item::AssetGUID>(guid));
    madeItems.push_back(definition);
    catalogue->items.emplace_back(definition);
  }

  // The registry keeps every asset of the catalogue alive, under the catalogue's path.
  for (const auto& category : madeCategories) engine::Resources::Register(resourcePath + "/" + category->name(), category);
  for (const auto& item : madeItems) engine::Resources::Register(resourcePath + "/" + item->name(), item);
  return catalogue;
}

std::shared_ptr<Common::CurrencySystem::CurrencyDataObject> EconomyContent::LoadCurrency(const std::string& file,
                                                                                         const std::string& resourcePath) {
  const ContentReader reader = ContentReader::FromFile(file);
  const ContentObject top = reader.Root({"coinCurrent", "coinCollected"});
  // Both amounts are plain integers, so swapping them would still compile: the current coins come
  // first, the collected ones second.
  return std::make_shared<Common::CurrencySystem::CurrencyDataObject>(top.Int("coinCurrent"), top.Int("coinCollected"),
                                                                      resourcePath);
}

std::shared_ptr<Common::Inventory::InventoryDataObject> EconomyContent::LoadInventory(const std::string& file,
                                                                                      const std::string& resourcePath) {
  const ContentReader reader = ContentReader::FromFile(file);
  const ContentObject top = reader.Root({"items"});
  // Fetched even when the list turns out empty, so an inventory cannot be loaded without a
  // loadable catalogue. Catalogue throws rather than return null, which is why it can be
  // dereferenced below.
  const engine::Ref<ItemDatabaseSO> catalogue = Catalogue(file);
  std::vector<std::shared_ptr<Common::Inventory::InventoryItemDataObject>> entries;
  for (const ContentValue& element : top.Array("items")) {
    const ContentObject entry = element.Object({"item", "count", "isEquipped"});
    entries.push_back(std::make_shared<Common::Inventory::InventoryItemDataObject>(
        Definition(*catalogue, entry), entry.Int("count"), entry.Bool("isEquipped")));
  }
  return std::make_shared<Common::Inventory::InventoryDataObject>(std::move(entries), resourcePath);
}

std::shared_ptr<Common::Shop::ScirptableObjects::ShopDataObject> EconomyContent::LoadShop(const std::string& file,
                                                                                          const std::string& resourcePath) {
  const ContentReader reader = ContentReader::FromFile(file);
  const ContentObject top = reader.Root({"version", "items"});
  const engine::Ref<ItemDatabaseSO> catalogue = Catalogue(file);
  auto shop = std::make_shared<Common::Shop::ScirptableObjects::ShopDataObject>(resourcePath);
  // Init's middle argument stays empty because the shop format has no member for it: only the
  // version and the items are read.
  shop->Init(ShopEntries(*catalogue, top.Array("items")), {}, top.Int("version"));
  return shop;
}

// Only builds the update; no shop is changed here, and the version number is stored as written
// without comparing it to any shop's.
std::shared_ptr<Common::Shop::ShopDataUpdate> EconomyContent::LoadShopUpdate(const std::string& file,
                                                                             const std::string& resourcePath) {
  const ContentReader reader = ContentReader::FromFile(file);
  const ContentObject top = reader.Root({"newVerNumber", "ItemsToRemove", "ItemsToAdd"});
  const engine::Ref<ItemDatabaseSO> catalogue = Catalogue(file);
  auto update = std::make_shared<Common::Shop::ShopDataUpdate>(resourcePath);
  update->newVerNumber = top.Int("newVerNumber");
  // Entries to remove are read just like entries to add: they need all four members, and their
  // item has to stay in the catalogue for as long as an update names it.
  update->ItemsToRemove = ShopEntries(*catalogue, top.Array("ItemsToRemove", true));
  update->ItemsToAdd = ShopEntries(*catalogue, top.Array("ItemsToAdd", true));
  return update;
}

}  // namespace Objects::Items
