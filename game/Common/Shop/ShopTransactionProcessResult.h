#pragma once
// ShopTransactionProcessResult: the outcome of a transaction and the message for the player.
// Saved as {"isSucceeded":b,"errorMsg":"..."}.
#include <memory>
#include <string>

namespace Common::Shop {

class ShopTransactionProcessResult {
 public:
  ShopTransactionProcessResult() = default;
  ShopTransactionProcessResult(bool succeeded, std::string message)
      : isSucceeded(succeeded), errorMsg(std::move(message)) {}

  template <class V>
  void Fields(V& v) {
    v.Public("isSucceeded", isSucceeded);
    v.Public("errorMsg", errorMsg);
  }

  // A new succeeded result with an empty message (countFailed is not used).
  static std::shared_ptr<ShopTransactionProcessResult> Successful(int countFailed = 0);
  static std::shared_ptr<ShopTransactionProcessResult> Fail(std::string message);

  bool isSucceeded = false;
  std::string errorMsg;
};

inline std::shared_ptr<ShopTransactionProcessResult> ShopTransactionProcessResult::Successful(int /*countFailed*/) {
  return std::make_shared<ShopTransactionProcessResult>(true, "");
}

inline std::shared_ptr<ShopTransactionProcessResult> ShopTransactionProcessResult::Fail(std::string message) {
  return std::make_shared<ShopTransactionProcessResult>(false, std::move(message));
}

}  // namespace Common::Shop
