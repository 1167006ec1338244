/*
 * Converts whole inventories by running the single-entry overloads over the lists, keeping order
 * and dropping null elements. Loading resolves each GUID through the inherited Lookup, while
 * saving takes the GUID object straight from the definition. Results are newly made objects, but a
 * record and its definition can share one GUID object.
 */
#include "Common/Inventory/PlainData/InventoryDataConverter.h"

#include <vector>

namespace Common::Inventory::PlainData {

std::shared_ptr<InventoryItemData> InventoryDataConverter::ConvertFrom(const std::shared_ptr<InventoryItemDataObject>& entry) {
  // The kept record wins over the entry's own state: if it was loaded with count 3 and SetCount(5)
  // followed, 3 is written.
  if (!entry->item && entry->unresolvedRecord) return std::make_shared<InventoryItemData>(*entry->unresolvedRecord);
  std::shared_ptr<Common::Item::AssetGUID> guid = entry->item ? entry->item->AssetGUID() : nullptr;
  return std::make_shared<InventoryItemData>(std::move(guid), entry->isEquipped(), entry->Count());
}

std::shared_ptr<InventoryItemDataObject> InventoryDataConverter::ConvertFrom(const std::shared_ptr<InventoryItemData>& data) {
  auto entry = std::make_shared<InventoryItemDataObject>(Lookup(data->AssetGUID()), data->Count(), data->isEquipped());
  // A copy, so later changes to the flag or count of data don't reach what will be saved again.
  if (!entry->item) entry->unresolvedRecord = std::make_shared<InventoryItemData>(*data);
  return entry;
}

std::shared_ptr<InventoryData> InventoryDataConverter::ConvertFrom(const engine::Ref<InventoryDataObject>& inventory) {
  std::vector<std::shared_ptr<InventoryItemData>> records;
  records.reserve(inventory->items.size());
  for (const auto& entry : inventory->items) {
    // The own-word test needs a definition, so an entry without one passes and its record is kept.
    if (!entry || (entry->item && entry->item->isCreatedByUser)) continue;
    records.push_back(ConvertFrom(entry));
  }
  return std::make_shared<InventoryData>(std::move(records));
}

std::shared_ptr<InventoryDataObject> InventoryDataConverter::ConvertFrom(const std::shared_ptr<InventoryData>& data) {
  std::vector<std::shared_ptr<InventoryItemDataObject>> entries;
  entries.reserve(data->items.size());
  for (const auto& record : data->items) {
    if (record) entries.push_back(ConvertFrom(record));
  }
  return std::make_shared<InventoryDataObject>(std::move(entries));
}

}  // namespace Common::Inventory::PlainData
