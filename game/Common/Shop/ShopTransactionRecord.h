#pragma once
// ShopTransactionRecord: one entry of the shop's transaction history,
// {"transaction":{...},"result":{...}}. A record made from a transaction keeps its own copy of
// the entry as it was at that moment, so later stock or price changes do not rewrite history.
#include <memory>

#include "Common/Shop/ShopTransactionData.h"
#include "Common/Shop/ShopTransactionProcessResult.h"

namespace Common::Shop {

class ShopTransactionRecord {
 public:
  ShopTransactionRecord() = default;
  // Copies transaction (with a snapshot of its entry) and keeps result.
  ShopTransactionRecord(const std::shared_ptr<ShopTransactionData>& transaction,
                        std::shared_ptr<ShopTransactionProcessResult> result);
  // The copy constructor shares both parts of other.
  ShopTransactionRecord(const ShopTransactionRecord& other) = default;

  template <class V>
  void Fields(V& v) {
    v.Public("transaction", transaction);
    v.Public("result", result);
  }

  std::shared_ptr<ShopTransactionData> transaction;
  std::shared_ptr<ShopTransactionProcessResult> result;
};

inline ShopTransactionRecord::ShopTransactionRecord(const std::shared_ptr<ShopTransactionData>& data,
                                                    std::shared_ptr<ShopTransactionProcessResult> outcome)
    : result(std::move(outcome)) {
  if (data) {
    transaction = std::make_shared<ShopTransactionData>(data->itemDataObject ? data->itemDataObject->Clone() : nullptr,
                                                        data->Type, data->Count);
  }
}

}  // namespace Common::Shop
