/*
 * Searches the list from the front on each call, so cost grows with the catalogue and the earlier
 * of two duplicates wins.
 */
#include "Common/Item/ScriptableObjects/ItemDatabaseSO.h"

namespace Common::Item::ScriptableObjects {

engine::Ref<ItemDataSO> ItemDatabaseSO::GetItem(const std::shared_ptr<Common::Item::AssetGUID>& guid) const {
  for (const engine::Ref<ItemDataSO>& item : items) {
    if (item && Common::Item::AssetGUID::Equal(item->AssetGUID(), guid)) return item;
  }
  return {};
}

}  // namespace Common::Item::ScriptableObjects
