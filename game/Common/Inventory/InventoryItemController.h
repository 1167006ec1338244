#pragma once
// InventoryItemController: the runtime wrapper of one inventory entry, shown by the inventory
// screen.
//
// Writing isEquipped with a new value stores it, raises EquippedStateChanged, then
// DataUpdatedEvent, then shows the toast "物品[<displayName>]:已装备" (or "已卸下"). Writing
// Count with a new value stores it, raises CountChanged, then DataUpdatedEvent. Unchanged
// values, and a wrapper without an entry, notify nothing.
#include <cstddef>
#include <memory>
#include <string>

#include "Common/Inventory/InventoryItemDataObject.h"
#include "Common/Item/Interfaces/IEquipable.h"
#include "Common/Item/Interfaces/IStackable.h"
#include "Common/Item/ScriptableObjects/ItemCategory.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace Common::Inventory {

class InventoryItemController : public Common::Item::Interfaces::IEquipable,
                                public Common::Item::Interfaces::IStackable,
                                public std::enable_shared_from_this<InventoryItemController> {
 public:
  explicit InventoryItemController(std::shared_ptr<InventoryItemDataObject> item) : _dataObject(std::move(item)) {}

  engine::Delegate<bool> EquippedStateChanged;
  engine::Delegate<int> CountChanged;
  // This wrapper, after its flag or count changed.
  engine::Delegate<std::shared_ptr<InventoryItemController>> DataUpdatedEvent;

  bool isEquipped() const override { return _dataObject && _dataObject->isEquipped(); }
  void SetIsEquipped(bool value) override;
  int Count() const override { return _dataObject ? _dataObject->Count() : 0; }
  void SetCount(int value) override;

  // False for null, true for the same wrapper, else equal entries (absent equals absent).
  bool Equals(const std::shared_ptr<InventoryItemController>& other) const;
  std::size_t GetHashCode() const { return _dataObject ? _dataObject->GetHashCode() : 0; }

  std::string GetDisplayName() const;
  engine::Ref<Common::Item::ScriptableObjects::ItemCategory> GetCategory() const;
  std::shared_ptr<InventoryItemDataObject> GetData() const { return _dataObject; }
  std::shared_ptr<InventoryItemDataObject> SyncToData() const { return _dataObject; }

  // The toast text for an equip change of the item named displayName.
  static std::string EquipToastText(const std::string& displayName, bool isEquipped);

 private:
  std::shared_ptr<InventoryItemDataObject> _dataObject;
};

}  // namespace Common::Inventory
