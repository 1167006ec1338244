/*
 * Converts in both directions, with the whole-inventory overloads calling the single-entry ones
 * for each element. Null elements are skipped both ways and order is kept. The player's own words
 * are filtered out only on the way to the saved form.
 */
#include "Common/Inventory/InventoryDataConverter.h"

#include <vector>

namespace Common::Inventory {

std::shared_ptr<PlainData::InventoryItemData> InventoryDataConverter::ConvertFrom(const std::shared_ptr<InventoryItemDataObject>& entry) {
  // Must come before the GUID lookup: an entry without a definition would otherwise be written
  // with a null GUID and lose its identity. The stored record wins over the entry's own count and
  // flag.
  if (!entry->item && entry->unresolvedRecord) return std::make_shared<PlainData::InventoryItemData>(*entry->unresolvedRecord);
  std::shared_ptr<Common::Item::AssetGUID> guid = entry->item ? entry->item->AssetGUID() : nullptr;
  return std::make_shared<PlainData::InventoryItemData>(std::move(guid), entry->isEquipped(), entry->Count());
}

std::shared_ptr<InventoryItemDataObject> InventoryDataConverter::ConvertFrom(const std::shared_ptr<PlainData::InventoryItemData>& data) {
  auto entry = std::make_shared<InventoryItemDataObject>(Lookup(data->AssetGUID()), data->Count(), data->isEquipped());
  // Set only when the lookup failed, and as a copy, so the entry does not depend on the loaded
  // record.
  if (!entry->item) entry->unresolvedRecord = std::make_shared<PlainData::InventoryItemData>(*data);
  return entry;
}

std::shared_ptr<PlainData::InventoryData> InventoryDataConverter::ConvertFrom(const engine::Ref<InventoryDataObject>& inventory) {
  std::vector<std::shared_ptr<PlainData::InventoryItemData>> records;
  records.reserve(inventory->items.size());
  for (const auto& entry : inventory->items) {
    // The definition is tested before its flag because unresolved entries have none; those are
    // kept. One catalogue item, one player's word and one unresolved entry give two records.
    if (!entry || (entry->item && entry->item->isCreatedByUser)) continue;
    records.push_back(ConvertFrom(entry));
  }
  return std::make_shared<PlainData::InventoryData>(std::move(records));
}

std::shared_ptr<InventoryDataObject> InventoryDataConverter::ConvertFrom(const std::shared_ptr<PlainData::InventoryData>& data) {
  std::vector<std::shared_ptr<InventoryItemDataObject>> entries;
  entries.reserve(data->items.size());
  for (const auto& record : data->items) {
    if (record) entries.push_back(ConvertFrom(record));
  }
  return std::make_shared<InventoryDataObject>(std::move(entries));
}

}  // namespace Common::Inventory
