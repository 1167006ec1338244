#pragma once
// ShopData: the saved shop, {"items":[...],"records":[...],"version":n}.
#include <memory>
#include <vector>

#include "Common/Shop/PlainData/ShopItemData.h"
#include "Common/Shop/ShopTransactionRecord.h"

namespace Common::Shop::PlainData {

class ShopData {
 public:
  ShopData() = default;
  ShopData(std::vector<std::shared_ptr<ShopItemData>> items, std::vector<std::shared_ptr<ShopTransactionRecord>> records,
           int version)
      : items(std::move(items)), records(std::move(records)), version(version) {}

  template <class V>
  void Fields(V& v) {
    v.Public("items", items);
    v.Public("records", records);
    v.Public("version", version);
  }

  std::vector<std::shared_ptr<ShopItemData>> items;
  std::vector<std::shared_ptr<ShopTransactionRecord>> records;
  int version = 0;
};

}  // namespace Common::Shop::PlainData
