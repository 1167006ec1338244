/*
 * Compares, hashes and copies shop entries by content; version plays no part in equality or the
 * hash, though Clone carries it over.
 */
#include "Common/Shop/ShopItemDataObject.h"

#include <functional>

namespace Common::Shop {

bool ShopItemDataObject::Equals(const std::shared_ptr<ShopItemDataObject>& other) const {
  if (!other) return false;
  if (other.get() == this) return true;
  return Common::Item::ScriptableObjects::ItemDataSO::Equal(item, other->item) && _value == other->_value &&
         _count_ == other->_count_;
}

std::size_t ShopItemDataObject::GetHashCode() const {
  std::size_t h = item ? item->GetHashCode() : 0;
  // Price and stock feed the hash, so changing either while the entry is a key in a hash container
  // would lose it.
  h = h * 31 + std::hash<int>{}(_value);
  h = h * 31 + std::hash<int>{}(_count_);
  return h;
}

std::shared_ptr<ShopItemDataObject> ShopItemDataObject::Clone() const {
  return std::make_shared<ShopItemDataObject>(item, version, _value, _count_);
}

}  // namespace Common::Shop
