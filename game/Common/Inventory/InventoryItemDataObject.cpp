/*
 * Equality and hash draw on the same three values, so equal entries hash alike; unresolvedRecord
 * takes part in neither, so two entries without a definition can be equal although their saved
 * GUIDs differ.
 */
#include "Common/Inventory/InventoryItemDataObject.h"

#include <functional>

namespace Common::Inventory {

bool InventoryItemDataObject::Equals(const std::shared_ptr<InventoryItemDataObject>& other) const {
  if (!other) return false;
  if (other.get() == this) return true;
  return Common::Item::ScriptableObjects::ItemDataSO::Equal(item, other->item) && _count_ == other->_count_ &&
         _isEquipped == other->_isEquipped;
}

std::size_t InventoryItemDataObject::GetHashCode() const {
  std::size_t h = item ? item->GetHashCode() : 0;
  h = h * 31 + std::hash<int>{}(_count_);
  h = h * 31 + std::hash<bool>{}(_isEquipped);
  return h;
}

}  // namespace Common::Inventory
