/*
 * Wraps change notification around one inventory entry. The setters compare, store and only then
 * notify, so a handler that reads the wrapper sees the new value.
 */
#include "Common/Inventory/InventoryItemController.h"

#include "Common/Utils/ScreenLogger.h"

namespace Common::Inventory {
namespace {

// The one place the inventory shows a toast.
void ShowToast(const std::string& text) {
  // Without a logger the text is dropped.
  if (ScreenLogger* logger = ScreenLogger::Instance()) logger->LogText(text);
}

}  // namespace

void InventoryItemController::SetIsEquipped(bool value) {
  // The equality test also ends the recursion when a handler writes the same value back.
  if (!_dataObject || _dataObject->isEquipped() == value) return;
  _dataObject->SetIsEquipped(value);
  EquippedStateChanged.Invoke(value);
  // Unlike shared_from_this, this does not throw when no shared_ptr owns the wrapper; handlers
  // then receive null.
  DataUpdatedEvent.Invoke(weak_from_this().lock());
  // Reads the flag again, so if a handler changed it meanwhile, the toast tells the final state.
  ShowToast(EquipToastText(GetDisplayName(), _dataObject->isEquipped()));
}

void InventoryItemController::SetCount(int value) {
  if (!_dataObject || _dataObject->Count() == value) return;
  _dataObject->SetCount(value);
  CountChanged.Invoke(value);
  DataUpdatedEvent.Invoke(weak_from_this().lock());
}

bool InventoryItemController::Equals(const std::shared_ptr<InventoryItemController>& other) const {
  if (!other) return false;
  if (other.get() == this) return true;
  // Reached when at least one entry is absent: two absent entries compare equal, one absent entry
  // does not.
  if (!_dataObject || !other->_dataObject) return _dataObject == other->_dataObject;
  return _dataObject->Equals(other->_dataObject);
}

std::string InventoryItemController::GetDisplayName() const {
  return _dataObject && _dataObject->item ? _dataObject->item->displayName : std::string();
}

engine::Ref<Common::Item::ScriptableObjects::ItemCategory> InventoryItemController::GetCategory() const {
  return _dataObject && _dataObject->item ? _dataObject->item->category
                                          : engine::Ref<Common::Item::ScriptableObjects::ItemCategory>();
}

// For "Lamp" and true the text is "物品[Lamp]:已装备".
std::string InventoryItemController::EquipToastText(const std::string& displayName, bool isEquipped) {
  return "物品[" + displayName + "]:" + (isEquipped ? "已装备" : "已卸下");
}

}  // namespace Common::Inventory
