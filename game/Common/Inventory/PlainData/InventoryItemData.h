/*
 * Holds the saved state of one entry, adding the flag and count to the GUID reference kept by its
 * base. The converter fills it through the three-argument constructor and reads it back through
 * the accessors, while storage reaches the private fields through Fields.
 */
#pragma once
// InventoryItemData: a saved inventory entry,
// {"_assetGuid":{"assetGUID":"..."},"_isEquipped":b,"_count":n}.
#include <memory>

#include "Common/Item/AssetGUID.h"
#include "Common/Item/Interfaces/IEquipable.h"
#include "Common/Item/Interfaces/IStackable.h"
#include "Common/Item/PlainData/ItemData.h"

namespace Common::Inventory::PlainData {

class InventoryItemData : public Common::Item::PlainData::ItemData,
                          public Common::Item::Interfaces::IEquipable,
                          public Common::Item::Interfaces::IStackable {
 public:
  using Base = Common::Item::PlainData::ItemData;

  // Count 1, not equipped, no GUID.
  InventoryItemData() = default;
  // Leaves the GUID null, which differs from a GUID object with a missing text when definitions
  // are looked up.
  InventoryItemData(bool isEquipped, int count) : _isEquipped(isEquipped), _count(count) {}
  InventoryItemData(std::shared_ptr<Common::Item::AssetGUID> assetGuid, bool isEquipped, int count)
      : ItemData(std::move(assetGuid)), _isEquipped(isEquipped), _count(count) {}

  template <class V>
  void Fields(V& v) {
    // The quoted names are the keys in the save, so renaming one cuts the link to existing saves.
    v.Serialized("_isEquipped", _isEquipped);
    v.Serialized("_count", _count);
  }

  bool isEquipped() const override { return _isEquipped; }
  void SetIsEquipped(bool value) override { _isEquipped = value; }
  int Count() const override { return _count; }
  // Stores the value as given, with no range check; zero and negative counts are kept.
  void SetCount(int value) override { _count = value; }

 private:
  bool _isEquipped = false;
  int _count = 1;
};

}  // namespace Common::Inventory::PlainData
