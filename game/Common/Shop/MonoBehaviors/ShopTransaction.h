#pragma once
// ShopTransaction: a request to the shop, made by the shop screen (always Buy there).
#include <memory>

#include "Common/Shop/ShopTransactionData.h"
#include "Common/Shop/ShopTransactionType.h"

namespace Common::Shop {

namespace MonoBehaviors {
class ShopItemController;
}

class ShopTransaction {
 public:
  ShopTransaction(std::shared_ptr<MonoBehaviors::ShopItemController> item, ShopTransactionType type, int count)
      : Item(std::move(item)), Type(type), Count(count) {}

  // Writes the wrapper's price copy into its entry, then returns the transaction's data holding
  // that live entry (null without a wrapper).
  std::shared_ptr<ShopTransactionData> GetData() const;

  // The shop's own wrapper of the entry concerned.
  std::shared_ptr<MonoBehaviors::ShopItemController> Item;
  const ShopTransactionType Type;
  // Number of pieces.
  int Count = 0;
};

}  // namespace Common::Shop
