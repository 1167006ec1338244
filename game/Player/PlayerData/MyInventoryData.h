#pragma once
// MyInventoryData: the player's saved inventory, the catalogue entries ("items") followed by the
// player's own words ("customStringItemDatas"):
// {"items":[...],"customStringItemDatas":[...]}.
#include <memory>
#include <vector>

#include "Common/Inventory/PlainData/CustomStringItemData.h"
#include "Common/Inventory/PlainData/InventoryData.h"

namespace Player::PlayerData {

class MyInventoryData : public Common::Inventory::PlainData::InventoryData {
 public:
  using Base = Common::Inventory::PlainData::InventoryData;

  MyInventoryData() = default;
  // The entries become the base's items; the caller fills customStringItemDatas.
  explicit MyInventoryData(std::vector<std::shared_ptr<Common::Inventory::PlainData::InventoryItemData>> entries)
      : InventoryData(std::move(entries)) {}

  template <class V>
  void Fields(V& v) {
    v.Public("customStringItemDatas", customStringItemDatas);
  }

  std::vector<std::shared_ptr<Common::Inventory::PlainData::CustomStringItemData>> customStringItemDatas;
};

}  // namespace Player::PlayerData
