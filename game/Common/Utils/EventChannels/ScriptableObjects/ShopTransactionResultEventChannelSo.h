#pragma once
// A channel carrying the result of a shop transaction.
#include <memory>

#include "Common/Utils/EventChannels/ScriptableObjects/GenericEventChannelSO.h"

// Declared only: the channel passes the result on, and Utils must not include Shop (Shop builds
// on Utils). Code that reads the result includes Common/Shop/ShopTransactionProcessResult.h.
namespace Common::Shop {
class ShopTransactionProcessResult;
}

namespace Common::Shop::EventChannels {

class ShopTransactionResultEventChannelSo
    : public GenericEventChannelSO<std::shared_ptr<Common::Shop::ShopTransactionProcessResult>> {
 public:
  using GenericEventChannelSO::GenericEventChannelSO;
};

}  // namespace Common::Shop::EventChannels
