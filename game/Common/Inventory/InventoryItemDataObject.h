#pragma once
// InventoryItemDataObject: one entry of the inventory, a definition with a count and an
// equipped flag.
#include <cstddef>
#include <memory>

#include "Common/Item/Interfaces/IEquipable.h"
#include "Common/Item/Interfaces/IStackable.h"
#include "Common/Item/ScriptableObjects/ItemDataSO.h"
#include "engine/core/Ref.h"

namespace Common::Inventory {

namespace PlainData {
class InventoryItemData;
}

class InventoryItemDataObject : public Common::Item::Interfaces::IStackable, public Common::Item::Interfaces::IEquipable {
 public:
  InventoryItemDataObject(engine::Ref<Common::Item::ScriptableObjects::ItemDataSO> definition, int count, bool isEquipped)
      : item(std::move(definition)), _count_(count), _isEquipped(isEquipped) {}

  // The definition; absent when the saved GUID named no definition.
  engine::Ref<Common::Item::ScriptableObjects::ItemDataSO> item;
  // Not saved: the record this entry was read from when its GUID named no definition. Such an
  // entry is not wrapped (no view, no phrase) and is saved again as this record, unchanged.
  std::shared_ptr<PlainData::InventoryItemData> unresolvedRecord;

  int Count() const override { return _count_; }
  void SetCount(int value) override { _count_ = value; }
  bool isEquipped() const override { return _isEquipped; }
  void SetIsEquipped(bool value) override { _isEquipped = value; }

  // False for null, true for the same object, else equal definitions (absent equals absent),
  // equal counts and equal equipped flags.
  bool Equals(const std::shared_ptr<InventoryItemDataObject>& other) const;
  std::size_t GetHashCode() const;

 private:
  int _count_ = 0;  // "_Count"
  bool _isEquipped = false;
};

}  // namespace Common::Inventory
