#pragma once
// CurrencyController: the player's wallet on the player object.
//
// Coins change through the coin-change channel (collected coins, paid text entry) and by direct
// CoinChange calls (the shop's settlement). Every change raises the new total on the
// coin-updated channel. Sums saturate at the 32-bit limits instead of wrapping; coinCurrent may
// still go below 0 when a caller applies a change without testing IsCoinChangeValid first.
//
// Init makes a fresh wallet from the saved record and subscribes CoinChange to the coin-change
// channel, once however often it runs; disabling the component drops the subscription until the
// next Init.
#include <memory>

#include "Common/CurrencySystem/CurrencyDataObject.h"
#include "Common/CurrencySystem/PlainData/CurrencyData.h"
#include "Common/Utils/EventChannels/ScriptableObjects/IntEventChannelSO.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Common::CurrencySystem {

class CurrencyController : public engine::Component {
 public:
  // The channel whose raises are signed coin changes.
  engine::Ref<IntEventChannelSO> CurrencyCoinChangeEventChannel;
  // The channel on which each new total is raised (optional).
  engine::Ref<IntEventChannelSO> CurrencyCoinUpdatedEventChannel;

  // dataCurrency and coinChange are required; coinUpdate, when set, is raised once with the
  // loaded total.
  void Init(const std::shared_ptr<PlainData::CurrencyData>& dataCurrency, engine::Ref<IntEventChannelSO> coinChange,
            engine::Ref<IntEventChannelSO> coinUpdate);

  // coinCurrent += valueChanged, coinCollected += valueChanged when it is positive (both
  // saturating), then the new total on the coin-updated channel. Requires Init.
  void CoinChange(int valueChanged);
  // Gives back coins taken for something that did not happen: coinCurrent += amount (saturating),
  // coinCollected unchanged, then the new total on the coin-updated channel. Requires Init.
  void Refund(int amount);
  // True when coinCurrent + valueChanged >= 0. Requires Init.
  bool IsCoinChangeValid(int valueChanged) const;
  // 0 before Init.
  int GetCurrentCoinCount() const;
  int GetCollectedCoinCount() const;
  // The live wallet itself (null before Init).
  std::shared_ptr<CurrencyDataObject> GetData() const { return DataObject; }

  void OnDisable() override;
  void OnDestroy() override;

 private:
  const CurrencyDataObject& Wallet() const;
  void Unsubscribe(const engine::Ref<IntEventChannelSO>& channel);

  std::shared_ptr<CurrencyDataObject> DataObject;
};

}  // namespace Common::CurrencySystem
