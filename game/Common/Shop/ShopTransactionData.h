#pragma once
// ShopTransactionData: what a transaction concerned, as saved in a record:
// {"itemDataObject":{...entry...},"Count":n}. The type is read-only and not saved.
#include <memory>

#include "Common/Shop/ShopItemDataObject.h"
#include "Common/Shop/ShopTransactionType.h"

namespace Common::Shop {

class ShopTransactionData {
 public:
  ShopTransactionData() = default;
  ShopTransactionData(std::shared_ptr<ShopItemDataObject> object, ShopTransactionType type, int count)
      : itemDataObject(std::move(object)), Type(type), Count(count) {}

  template <class V>
  void Fields(V& v) {
    v.Public("itemDataObject", itemDataObject);
    v.Public("Count", Count);
  }

  std::shared_ptr<ShopItemDataObject> itemDataObject;
  const ShopTransactionType Type = ShopTransactionType::Buy;
  int Count = 0;
};

}  // namespace Common::Shop
