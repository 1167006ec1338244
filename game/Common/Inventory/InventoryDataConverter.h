#pragma once
// InventoryDataConverter: between the saved inventory (InventoryData, InventoryItemData) and the
// inventory's data objects, looking definitions up in the catalogue.
//
// The player's own words (definitions isCreatedByUser) are left out of InventoryData; they are
// saved in their own list. A saved entry whose GUID names no definition becomes an entry without
// one that carries a copy of its record (InventoryItemDataObject::unresolvedRecord); converted
// back, it gives that record again, unchanged.
#include <memory>

#include "Common/Inventory/InventoryDataObject.h"
#include "Common/Inventory/InventoryItemDataObject.h"
#include "Common/Inventory/PlainData/InventoryData.h"
#include "Common/Inventory/PlainData/InventoryItemData.h"
#include "Common/Item/PlainData/ItemDataConverter.h"

namespace Common::Inventory {

class InventoryDataConverter : public Common::Item::PlainData::ItemDataConverter {
 public:
  explicit InventoryDataConverter(engine::Ref<Common::Item::ScriptableObjects::ItemDatabaseSO> database)
      : ItemDataConverter(std::move(database)) {}

  using ItemDataConverter::ConvertFrom;

  // GUID object shared with the definition; flag and count copied.
  std::shared_ptr<PlainData::InventoryItemData> ConvertFrom(const std::shared_ptr<InventoryItemDataObject>& entry);
  // Definition looked up (may be absent); count and flag copied.
  std::shared_ptr<InventoryItemDataObject> ConvertFrom(const std::shared_ptr<PlainData::InventoryItemData>& data);
  // One record per entry that is not one of the player's own words, in order.
  // (The data object must be live.)
  std::shared_ptr<PlainData::InventoryData> ConvertFrom(const engine::Ref<InventoryDataObject>& inventory);
  // A new data object with one entry per saved record, in order.
  std::shared_ptr<InventoryDataObject> ConvertFrom(const std::shared_ptr<PlainData::InventoryData>& data);
};

}  // namespace Common::Inventory
