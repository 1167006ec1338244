#pragma once
// ShopController: the shop, a stackable store of ShopItemController wrappers (one per stock
// entry) beside the data object that is saved.
//
// Init(data, wallet, catalogue) converts the saved shop into a new data object, applies the
// newest shop update under ShopUpdatesDataFolder, wraps each entry (entries whose definition is
// not in the catalogue stay in the data object, out of the stock) and empties both store events.
// From then on the data object's items hold exactly the wrappers' entries (plus those unresolved
// ones): an announced addition or removal of a wrapper adds or removes its entry.
//
// A transaction (OnNewTransactionIn) runs as a routine of this component:
//   1. price = Value x Count in 64 bits.
//   2. Buy: refused with "您囊中羞涩！" when the coins are below the price (nothing handed over,
//      nothing recorded).
//   3. Otherwise the stock step (ProcessTransaction), which records the transaction. When it
//      succeeds for Buy or Sell, the wallet's CoinChange runs at once with -price or +price:
//      coins leave with the items, so two quick purchases can never overdraw.
//   4. 0.5 s of game time later the callback gets the result.
// If the component stops running during the wait, only the callback is lost.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Common/CurrencySystem/CurrencyController.h"
#include "Common/Item/ScriptableObjects/ItemDatabaseSO.h"
#include "Common/Shop/MonoBehaviors/ShopItemController.h"
#include "Common/Shop/PlainData/ShopData.h"
#include "Common/Shop/ScirptableObjects/ShopDataObject.h"
#include "Common/Shop/MonoBehaviors/ShopTransaction.h"
#include "Common/Shop/ShopTransactionProcessResult.h"
#include "Common/Shop/ShopTransactionRecord.h"
#include "Common/StackableData/StackableMonoBehaviourDB.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Common::Shop::MonoBehaviors {

class ShopController : public Common::StackableData::StackableMonoBehaviourDB<ShopItemController> {
 public:
  using ResultCallback = std::function<void(std::shared_ptr<ShopTransactionProcessResult>)>;

  // The player's message when the coins do not cover the price.
  static constexpr const char* kNotEnoughCoinsMessage = "您囊中羞涩！";
  // The player's message when the entry is gone, its stock is too low or the count is not positive.
  static constexpr const char* kNotAvailableMessage = "该商品已不存在或数目不足";
  // Seconds between a transaction's start and its result callback (game time).
  static constexpr float kSettlementDelay = 0.5f;

  // The resources folder searched for shop updates; none means no update is looked for.
  std::optional<std::string> ShopUpdatesDataFolder;
  // (wrapper, count) for every successful purchase, before the stock is lowered.
  engine::Delegate<std::shared_ptr<ShopItemController>, int> OnItemBuyedSuccessfully;

  void Init(const std::shared_ptr<PlainData::ShopData>& data,
            engine::Ref<Common::CurrencySystem::CurrencyController> currencyController,
            engine::Ref<Common::Item::ScriptableObjects::ItemDatabaseSO> itemDatabase);

  // Starts a transaction; callback (required) is called once, kSettlementDelay later.
  void OnNewTransactionIn(std::shared_ptr<ShopTransaction> transaction, ResultCallback callback);

  // The stock step, recorded whether it succeeds or not:
  //   Buy      fails with kNotAvailableMessage for a count of 0 or less or when no stored
  //            wrapper equal to the transaction's has that stock; else OnItemBuyedSuccessfully,
  //            then RemoveItem lowers the stock (a sold-out wrapper leaves the store).
  //   UnShelf  RemoveItem; fails with kNotAvailableMessage when the store does not hold it.
  //   Sell, Shelf  AddItem.
  std::shared_ptr<ShopTransactionProcessResult> ProcessTransaction(const std::shared_ptr<ShopTransaction>& transaction);

  // Appends a record to the data object's history.
  void RecordTransaction(std::shared_ptr<ShopTransactionRecord> record);

  // Writes every wrapper's price copy into its entry and returns the live data object.
  std::shared_ptr<ScirptableObjects::ShopDataObject> GetData();

  engine::Ref<Common::CurrencySystem::CurrencyController> currency() const { return _currency; }
  void SetCurrency(engine::Ref<Common::CurrencySystem::CurrencyController> value) { _currency = std::move(value); }

 protected:
  void OnItemRemovedOrAdded(Entry obj, bool isAdded) override;

 private:
  engine::Routine TransactionRoutine(std::shared_ptr<ShopTransaction> transaction, ResultCallback callback);

  std::shared_ptr<ScirptableObjects::ShopDataObject> _dataObject;

 protected:
  engine::Ref<Common::CurrencySystem::CurrencyController> _currency;

 private:
  bool _isInTransaction = false;
};

}  // namespace Common::Shop::MonoBehaviors
