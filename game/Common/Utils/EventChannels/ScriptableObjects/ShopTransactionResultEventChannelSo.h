#pragma once
// A channel carrying the result of a shop transaction.
#include <memory>

#include "Common/Shop/ShopTransactionProcessResult.h"
#include "Common/Utils/EventChannels/ScriptableObjects/GenericEventChannelSO.h"

namespace Common::Shop::EventChannels {

class ShopTransactionResultEventChannelSo
    : public GenericEventChannelSO<std::shared_ptr<Common::Shop::ShopTransactionProcessResult>> {
 public:
  using GenericEventChannelSO::GenericEventChannelSO;
};

}  // namespace Common::Shop::EventChannels
