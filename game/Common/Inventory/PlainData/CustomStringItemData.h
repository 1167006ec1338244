#pragma once
// CustomStringItemData: one of the player's own words as saved, an inventory entry without a
// GUID followed by the word and the text form of its category:
// {"_assetGuid":{"assetGUID":""},"_isEquipped":b,"_count":n,"textContent":"...","itemCategory":"..."}.
#include <optional>
#include <string>

#include "Common/Inventory/PlainData/InventoryItemData.h"

namespace Common::Inventory::PlainData {

class CustomStringItemData : public InventoryItemData {
 public:
  using Base = InventoryItemData;

  // Count 1, not equipped, no GUID, both texts missing.
  CustomStringItemData() = default;

  template <class V>
  void Fields(V& v) {
    v.Public("textContent", textContent);
    v.Public("itemCategory", itemCategory);
  }

  std::optional<std::string> textContent;
  std::optional<std::string> itemCategory;
};

}  // namespace Common::Inventory::PlainData
