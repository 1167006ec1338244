/*
 * Turns a saved shop into live stock wrappers, settles purchases, sales and shelf moves against
 * them, and hands the data object back for saving. A transaction flows from OnNewTransactionIn
 * into a routine that checks the coins, lets ProcessTransaction change the stock and write the
 * history, moves the coins and reports the result after a wait. Init must run first, because
 * transactions use the data object and the wallet it sets.
 */
#include "Common/Shop/MonoBehaviors/ShopController.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Common/Shop/PlainData/ShopDataConverter.h"
#include "Common/StackableData/SaturatingInt.h"
#include "Common/StackableData/SavedEntryList.h"

namespace Common::Shop::MonoBehaviors {

void ShopController::Init(const std::shared_ptr<PlainData::ShopData>& data,
                          engine::Ref<Common::CurrencySystem::CurrencyController> currencyController,
                          engine::Ref<Common::Item::ScriptableObjects::ItemDatabaseSO> itemDatabase) {
  _dataObject = PlainData::ShopDataConverter(itemDatabase).ConvertFrom(data);
  // The update has to come before the wrapping loop, so that entries it adds get a wrapper and
  // entries it removes do not.
  _dataObject->TryUpdateSelf(ShopUpdatesDataFolder);

  auto list = std::make_shared<ItemList>();
  SetItems(list);
  for (const std::shared_ptr<ShopItemDataObject>& entry : _dataObject->items) {
    // An entry whose definition is not in the catalogue is not offered; it is saved as it came.
    if (!entry || !entry->item) continue;
    auto wrapper = std::make_shared<ShopItemController>(entry, itemDatabase);
    // Pushing straight onto the list, not through AddItem, raises no announcement, so
    // OnItemRemovedOrAdded does not add the entry to the vector being iterated.
    list->push_back(wrapper);
    ConnectDataUpdated(wrapper);
  }
  _currency = std::move(currencyController);
  // Listeners attached before Init are dropped here, so they have to attach after it.
  ItemRemovedOrAddedEvent.Clear();
  ItemDataUpdatedEvent.Clear();
}

void ShopController::OnNewTransactionIn(std::shared_ptr<ShopTransaction> transaction, ResultCallback callback) {
  StartRoutine(TransactionRoutine(std::move(transaction), std::move(callback)));
}

// The parameters are taken by value because the coroutine frame must own them across the wait;
// references could dangle by then.
engine::Routine ShopController::TransactionRoutine(std::shared_ptr<ShopTransaction> transaction, ResultCallback callback) {
  _isInTransaction = true;
  const std::int64_t value = transaction->Item ? transaction->Item->Value() : 0;
  const std::int64_t price = value * transaction->Count;
  std::shared_ptr<ShopTransactionProcessResult> result;
  // Coins equal to the price are enough: 100 - 100 is 0, not below it. A count of -2 at value 50
  // makes the price -100 and passes here, then ProcessTransaction refuses it by its count check.
  if (transaction->Type == ShopTransactionType::Buy &&
      static_cast<std::int64_t>(_currency->GetCurrentCoinCount()) - price < 0) {
    result = ShopTransactionProcessResult::Fail(kNotEnoughCoinsMessage);
  } else {
    result = ProcessTransaction(transaction);
    if (result->isSucceeded) {
      if (transaction->Type == ShopTransactionType::Buy) {
        _currency->CoinChange(Common::StackableData::SaturateToInt(-price));
      } else if (transaction->Type == ShopTransactionType::Sell) {
        _currency->CoinChange(Common::StackableData::SaturateToInt(price));
      }
    }
  }
  co_await engine::Wait::Seconds(kSettlementDelay);
  callback(result);
  _isInTransaction = false;
}

std::shared_ptr<ShopTransactionProcessResult> ShopController::ProcessTransaction(
    const std::shared_ptr<ShopTransaction>& transaction) {
  std::shared_ptr<ShopTransactionProcessResult> result;
  const std::shared_ptr<ShopItemController>& item = transaction->Item;
  const int count = transaction->Count;
  switch (transaction->Type) {
    case ShopTransactionType::Buy:
      if (count <= 0 || !HasItemWithAtLeastCount(item, count)) {
        result = ShopTransactionProcessResult::Fail(kNotAvailableMessage);
      } else {
        // Listeners run before RemoveItem and still see the old stock: buying 2 of 5, they read 5,
        // and it is 3 afterwards.
        OnItemBuyedSuccessfully.Invoke(item, count);
        bool isItemRemoved = false;
        RemoveItem(item, count, isItemRemoved);
        result = ShopTransactionProcessResult::Successful(0);
      }
      break;
    case ShopTransactionType::UnShelf: {
      bool isItemRemoved = false;
      result = RemoveItem(item, count, isItemRemoved) ? ShopTransactionProcessResult::Successful(0)
                                                      : ShopTransactionProcessResult::Fail(kNotAvailableMessage);
      break;
    }
    case ShopTransactionType::Sell:
    case ShopTransactionType::Shelf: {
      bool isItemNew = false;
      AddItem(item, count, isItemNew);
      result = ShopTransactionProcessResult::Successful(0);
      break;
    }
  }
  RecordTransaction(std::make_shared<ShopTransactionRecord>(transaction->GetData(), result));
  return result;
}

void ShopController::RecordTransaction(std::shared_ptr<ShopTransactionRecord> record) {
  _dataObject->records.push_back(std::move(record));
}

std::shared_ptr<ScirptableObjects::ShopDataObject> ShopController::GetData() {
  // A price set on a wrapper stays in its copy until this pass, so reading _dataObject directly
  // can give an old price.
  if (const std::shared_ptr<ItemList> list = items()) {
    for (const Entry& wrapper : *list) {
      if (wrapper) wrapper->SyncToData();
    }
  }
  return _dataObject;
}

void ShopController::OnItemRemovedOrAdded(Entry obj, bool isAdded) {
  StackableMonoBehaviourDB::OnItemRemovedOrAdded(obj, isAdded);
  if (!obj || !_dataObject) return;
  Common::StackableData::ApplyToSavedEntries(_dataObject->items, obj->GetData(), isAdded);
}

}  // namespace Common::Shop::MonoBehaviors
