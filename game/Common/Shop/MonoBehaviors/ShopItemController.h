#pragma once
// ShopItemController: the runtime wrapper of one stock entry, shown by the shop screen.
//
// The stock is the entry's own; writing it notifies CountChanged then DataUpdatedEvent. The
// price is a copy (Value) that reaches the entry only through SyncToData (also run by
// ShopTransaction::GetData and ShopController::GetData).
#include <cstddef>
#include <memory>
#include <string>

#include "Common/Item/Interfaces/IStackable.h"
#include "Common/Item/Interfaces/IValuable.h"
#include "Common/Item/ScriptableObjects/ItemCategory.h"
#include "Common/Item/ScriptableObjects/ItemDataSO.h"
#include "Common/Item/ScriptableObjects/ItemDatabaseSO.h"
#include "Common/Shop/ShopItemDataObject.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace Common::Shop::MonoBehaviors {

class ShopItemController : public Common::Item::Interfaces::IValuable,
                           public Common::Item::Interfaces::IStackable,
                           public std::enable_shared_from_this<ShopItemController> {
 public:
  // The catalogue is not used.
  ShopItemController(std::shared_ptr<ShopItemDataObject> entry,
                     engine::Ref<Common::Item::ScriptableObjects::ItemDatabaseSO> database);

  // The new stock.
  engine::Delegate<int> CountChanged;
  // This wrapper, after its stock changed.
  engine::Delegate<std::shared_ptr<ShopItemController>> DataUpdatedEvent;

  // The entry's stock (0 without an entry).
  int Count() const override;
  // Stores a changed stock in the entry and notifies; nothing when unchanged or without entry.
  void SetCount(int value) override;
  // The price copy.
  int Value() const override { return _value; }
  void SetValue(int value) override { _value = value; }

  // Writes the price copy into the entry; returns the entry.
  std::shared_ptr<ShopItemDataObject> SyncToData();

  std::string GetDisplayName() const;
  engine::Ref<Common::Item::ScriptableObjects::ItemCategory> GetCategory() const;
  engine::Ref<Common::Item::ScriptableObjects::ItemDataSO> GetItem() const;
  std::shared_ptr<ShopItemDataObject> GetData() const { return _dataObject; }

  // False for null, true for the same wrapper, else equal entries (by value; absent equals
  // absent), equal price copies and equal stock snapshots (the stock when the wrapper was made).
  bool Equals(const std::shared_ptr<ShopItemController>& other) const;
  std::size_t GetHashCode() const;

 private:
  const std::shared_ptr<ShopItemDataObject> _dataObject;
  int _value = 0;
  int _count = 0;  // the stock when the wrapper was made
};

}  // namespace Common::Shop::MonoBehaviors
