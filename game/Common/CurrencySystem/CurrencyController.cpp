/*
 * Holds the live wallet and sends channel raises and direct calls through the same saturating
 * sums. Init must come first: without a wallet, changes and validity tests throw, while the two
 * count getters answer 0. The subscription is keyed by this component, so it can be dropped
 * without a stored handle.
 */
#include "Common/CurrencySystem/CurrencyController.h"

#include <cstdint>

#include "Common/CurrencySystem/CurrencyDataConverter.h"
#include "Common/StackableData/SaturatingInt.h"
#include "engine/core/Errors.h"

namespace Common::CurrencySystem {

void CurrencyController::Init(const std::shared_ptr<PlainData::CurrencyData>& dataCurrency,
                              engine::Ref<IntEventChannelSO> coinChange, engine::Ref<IntEventChannelSO> coinUpdate) {
  // A repeated Init replaces the wallet, so a pointer obtained earlier from GetData no longer sees
  // changes.
  DataObject = CurrencyDataConverter().ConvertFrom(dataCurrency);
  // A second Init must not leave a second subscription, on the old channel or the new one.
  Unsubscribe(CurrencyCoinChangeEventChannel);
  CurrencyCoinChangeEventChannel = std::move(coinChange);
  CurrencyCoinUpdatedEventChannel = std::move(coinUpdate);
  Unsubscribe(CurrencyCoinChangeEventChannel);
  // Keyed by this component, so the handler dies with it although the channel asset may not.
  CurrencyCoinChangeEventChannel->OnEventRaised.AddKeyed(this, [this](int v) { CoinChange(v); });
  if (CurrencyCoinUpdatedEventChannel) CurrencyCoinUpdatedEventChannel->RaiseEvent(DataObject->coinCurrent);
}

void CurrencyController::CoinChange(int valueChanged) {
  if (!DataObject) throw engine::MissingReferenceError("CurrencyController: no wallet before Init");
  DataObject->coinCurrent = StackableData::SaturatingAdd(DataObject->coinCurrent, valueChanged);
  // Spending leaves the collected total alone: from 50 current and 200 collected, +30 gives 80 and
  // 230, then -30 gives 50 and 230.
  if (valueChanged > 0) {
    DataObject->coinCollected = StackableData::SaturatingAdd(DataObject->coinCollected, valueChanged);
  }
  if (CurrencyCoinUpdatedEventChannel) CurrencyCoinUpdatedEventChannel->RaiseEvent(DataObject->coinCurrent);
}

void CurrencyController::Refund(int amount) {
  if (!DataObject) throw engine::MissingReferenceError("CurrencyController: no wallet before Init");
  // Does not go through CoinChange, which would count the returned coins as newly collected.
  DataObject->coinCurrent = StackableData::SaturatingAdd(DataObject->coinCurrent, amount);
  if (CurrencyCoinUpdatedEventChannel) CurrencyCoinUpdatedEventChannel->RaiseEvent(DataObject->coinCurrent);
}

bool CurrencyController::IsCoinChangeValid(int valueChanged) const {
  // Added in 64 bits so that the sum cannot overflow. With 30 coins, -30 is valid and -31 is not.
  return static_cast<std::int64_t>(Wallet().coinCurrent) + valueChanged >= 0;
}

int CurrencyController::GetCurrentCoinCount() const { return DataObject ? DataObject->coinCurrent : 0; }

int CurrencyController::GetCollectedCoinCount() const { return DataObject ? DataObject->coinCollected : 0; }

// The wallet stays, so direct CoinChange calls still work while disabled.
void CurrencyController::OnDisable() { Unsubscribe(CurrencyCoinChangeEventChannel); }

void CurrencyController::OnDestroy() { Unsubscribe(CurrencyCoinChangeEventChannel); }

const CurrencyDataObject& CurrencyController::Wallet() const {
  if (!DataObject) throw engine::MissingReferenceError("CurrencyController: no wallet before Init");
  return *DataObject;
}

void CurrencyController::Unsubscribe(const engine::Ref<IntEventChannelSO>& channel) {
  if (channel) channel->OnEventRaised.RemoveKeyed(this);
}

}  // namespace Common::CurrencySystem
