/*
 * Translates the shop both ways, one entry at a time, so that a save holds GUIDs and the running
 * shop holds definitions. The whole-shop overloads call the entry overloads, drop null entries and
 * pass the record objects on without copying them.
 */
#include "Common/Shop/PlainData/ShopDataConverter.h"

#include <vector>

namespace Common::Shop::PlainData {

std::shared_ptr<ShopItemData> ShopDataConverter::ConvertFrom(const std::shared_ptr<ShopItemDataObject>& entry) {
  // Must come first: without a definition there is no GUID to write, and the kept record still has
  // it.
  if (!entry->item && entry->unresolvedRecord) return std::make_shared<ShopItemData>(*entry->unresolvedRecord);
  std::shared_ptr<Common::Item::AssetGUID> guid = entry->item ? entry->item->AssetGUID() : nullptr;
  return std::make_shared<ShopItemData>(std::move(guid), entry->version, entry->Count(), entry->Value());
}

std::shared_ptr<ShopItemDataObject> ShopDataConverter::ConvertFrom(const std::shared_ptr<ShopItemData>& data) {
  // Price goes before stock here but after it in the ShopItemData constructor; both are int, so a
  // swap would compile.
  auto entry = std::make_shared<ShopItemDataObject>(Lookup(data->AssetGUID()), data->Version, data->Value(), data->Count());
  if (!entry->item) entry->unresolvedRecord = std::make_shared<ShopItemData>(*data);
  return entry;
}

std::shared_ptr<ShopData> ShopDataConverter::ConvertFrom(const engine::Ref<ScirptableObjects::ShopDataObject>& shop) {
  std::vector<std::shared_ptr<ShopItemData>> entries;
  entries.reserve(shop->items.size());
  for (const auto& entry : shop->items) {
    if (entry) entries.push_back(ConvertFrom(entry));
  }
  return std::make_shared<ShopData>(std::move(entries), shop->records, shop->version);
}

std::shared_ptr<ScirptableObjects::ShopDataObject> ShopDataConverter::ConvertFrom(const std::shared_ptr<ShopData>& data) {
  std::vector<std::shared_ptr<ShopItemDataObject>> entries;
  entries.reserve(data->items.size());
  for (const auto& saved : data->items) {
    if (saved) entries.push_back(ConvertFrom(saved));
  }
  auto shop = std::make_shared<ScirptableObjects::ShopDataObject>();
  shop->Init(entries, data->records, data->version);
  return shop;
}

}  // namespace Common::Shop::PlainData
