#include "Common/Item/ScriptableObjects/ItemDataSO.h"

#include <functional>

namespace Common::Item::ScriptableObjects {

bool ItemDataSO::Equals(const ItemDataSO* other) const {
  if (!other) return false;
  // Two distinct live objects are never the same engine object, so only identity remains.
  return other == this;
}

std::size_t ItemDataSO::GetHashCode() const {
  std::size_t h = std::hash<const void*>{}(this);
  h = h * 31 + std::hash<std::string>{}(displayName);
  h = h * 31 + std::hash<const void*>{}(category.Get());
  return h;
}

bool ItemDataSO::Equal(const engine::Ref<ItemDataSO>& a, const engine::Ref<ItemDataSO>& b) {
  if (!a || !b) return !a && !b;
  return a->Equals(b.Get());
}

}  // namespace Common::Item::ScriptableObjects
