/*
 * Carries the stock, the history and the version between JSON text and ShopDataConverter.
 */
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
  ShopData(std::vector<std::shared_ptr<ShopItemData>> shopItems, std::vector<std::shared_ptr<ShopTransactionRecord>> shopRecords,
           int shopVersion)
      : items(std::move(shopItems)), records(std::move(shopRecords)), version(shopVersion) {}

  // The strings are the JSON keys of existing saves, so renaming one would cut the field off from
  // its saved value.
  template <class V>
  void Fields(V& v) {
    v.Public("items", items);
    v.Public("records", records);
    v.Public("version", version);
  }

  // May hold null entries; ShopDataConverter skips them.
  std::vector<std::shared_ptr<ShopItemData>> items;
  std::vector<std::shared_ptr<ShopTransactionRecord>> records;
  int version = 0;
};

}  // namespace Common::Shop::PlainData
