#pragma once
// InventoryDataObject: the inventory's entries in display and save order. The same asset type
// holds the default inventory of a new player, loaded from content and never changed.
#include <memory>
#include <string>
#include <vector>

#include "Common/Inventory/InventoryItemDataObject.h"
#include "Common/Item/ScriptableObjects/ItemDataSO.h"
#include "Common/Utils/EventChannels/ScriptableObjects/DescriptionSO.h"
#include "engine/core/Ref.h"

namespace Common::Inventory {

class InventoryDataObject : public DescriptionSO {
 public:
  explicit InventoryDataObject(std::vector<std::shared_ptr<InventoryItemDataObject>> entries = {}, std::string name = "")
      : DescriptionSO(std::move(name)), items(std::move(entries)) {}

  std::vector<std::shared_ptr<InventoryItemDataObject>> items;

  // Replaces the entries with the given ones (the same objects, in this object's own list).
  void Init(const std::vector<std::shared_ptr<InventoryItemDataObject>>& entries) { items = entries; }

  // For each definition that no entry holds yet, appends an entry (count 1, not equipped); the
  // count argument is not used.
  void AddItems(const std::vector<engine::Ref<Common::Item::ScriptableObjects::ItemDataSO>>& newItems, int count);
};

}  // namespace Common::Inventory
