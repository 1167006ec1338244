/*
 * Puts a live face on one stock entry: stock reads and writes go through to the entry, while the
 * price is edited on a private copy until SyncToData pushes it back. A missing entry or definition
 * gives zero or empty values instead of an error.
 */
#include "Common/Shop/MonoBehaviors/ShopItemController.h"

#include <functional>

namespace Common::Shop::MonoBehaviors {

ShopItemController::ShopItemController(std::shared_ptr<ShopItemDataObject> entry,
                                       engine::Ref<Common::Item::ScriptableObjects::ItemDatabaseSO> /*database*/)
    : _dataObject(std::move(entry)),
      _value(_dataObject ? _dataObject->Value() : 0),
      _count(_dataObject ? _dataObject->Count() : 0) {}

int ShopItemController::Count() const { return _dataObject ? _dataObject->Count() : 0; }

void ShopItemController::SetCount(int value) {
  if (!_dataObject || _dataObject->Count() == value) return;
  _dataObject->SetCount(value);
  CountChanged.Invoke(value);
  // The lock gives null instead of throwing when no shared_ptr owns this wrapper.
  DataUpdatedEvent.Invoke(weak_from_this().lock());
}

std::shared_ptr<ShopItemDataObject> ShopItemController::SyncToData() {
  if (_dataObject) _dataObject->SetValue(_value);
  return _dataObject;
}

std::string ShopItemController::GetDisplayName() const {
  return _dataObject && _dataObject->item ? _dataObject->item->displayName : std::string();
}

engine::Ref<Common::Item::ScriptableObjects::ItemCategory> ShopItemController::GetCategory() const {
  return _dataObject && _dataObject->item ? _dataObject->item->category
                                          : engine::Ref<Common::Item::ScriptableObjects::ItemCategory>();
}

engine::Ref<Common::Item::ScriptableObjects::ItemDataSO> ShopItemController::GetItem() const {
  return _dataObject ? _dataObject->item : engine::Ref<Common::Item::ScriptableObjects::ItemDataSO>();
}

bool ShopItemController::Equals(const std::shared_ptr<ShopItemController>& other) const {
  if (!other) return false;
  if (other.get() == this) return true;
  const bool entriesEqual =
      (!_dataObject || !other->_dataObject) ? _dataObject == other->_dataObject : _dataObject->Equals(other->_dataObject);
  // _count is the stock at construction: a wrapper made at 5 and sold down to 3 differs from a new
  // one made at 3, even when their entries are equal.
  return entriesEqual && _value == other->_value && _count == other->_count;
}

// The price copy is part of the hash, so SetValue can change it and a hashed container would then
// no longer find the wrapper.
std::size_t ShopItemController::GetHashCode() const {
  std::size_t h = _dataObject ? _dataObject->GetHashCode() : 0;
  h = h * 31 + std::hash<int>{}(_value);
  h = h * 31 + std::hash<int>{}(_count);
  return h;
}

}  // namespace Common::Shop::MonoBehaviors
