/*
 * Packs a shop request into the data a history record copies.
 */
#include "Common/Shop/MonoBehaviors/ShopTransaction.h"

#include "Common/Shop/MonoBehaviors/ShopItemController.h"

namespace Common::Shop {

std::shared_ptr<ShopTransactionData> ShopTransaction::GetData() const {
  // Without this sync, a record would snapshot the entry's old price.
  std::shared_ptr<ShopItemDataObject> entry = Item ? Item->SyncToData() : nullptr;
  return std::make_shared<ShopTransactionData>(std::move(entry), Type, Count);
}

}  // namespace Common::Shop
