#pragma once
// InventoryData: the saved inventory, {"items":[...]} (the player record extends it with the
// player's own words).
#include <memory>
#include <vector>

#include "Common/Inventory/PlainData/InventoryItemData.h"

namespace Common::Inventory::PlainData {

class InventoryData {
 public:
  InventoryData() = default;
  explicit InventoryData(std::vector<std::shared_ptr<InventoryItemData>> entries) : items(std::move(entries)) {}
  virtual ~InventoryData() = default;

  template <class V>
  void Fields(V& v) {
    v.Public("items", items);
  }

  std::vector<std::shared_ptr<InventoryItemData>> items;
};

}  // namespace Common::Inventory::PlainData
