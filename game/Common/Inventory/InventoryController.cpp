/*
 * Keeps two collections in step: the store's list of wrappers and the data object's saved entries.
 * Init must run first, since it creates both the data object and the empty list. Entries read from
 * the save already sit in the data object and only gain a wrapper through InitOneItem, while
 * purchases go through AddItem, whose announcement reaches OnItemRemovedOrAdded and updates the
 * saved entries.
 */
#include "Common/Inventory/InventoryController.h"

#include <algorithm>

#include "Common/Inventory/InventoryDataConverter.h"
#include "Common/StackableData/SavedEntryList.h"

namespace Common::Inventory {

// shopController is dereferenced here and must be set; the wallet is only stored. After Init the
// data object is filled but the store list is still empty.
void InventoryController::Init(const std::shared_ptr<PlainData::InventoryData>& data,
                               engine::Ref<Common::CurrencySystem::CurrencyController> currencyController,
                               engine::Ref<Common::Shop::MonoBehaviors::ShopController> shopController,
                               engine::Ref<Common::Item::ScriptableObjects::ItemDatabaseSO> itemDataBase) {
  _dataObject = InventoryDataConverter(std::move(itemDataBase)).ConvertFrom(data);
  SetItems(std::make_shared<ItemList>());
  _currency = std::move(currencyController);
  // One subscription per shop even when Init runs again; keyed by this store, so it dies with
  // it although the shop may outlive it.
  shopController->OnItemBuyedSuccessfully.RemoveKeyed(this);
  shopController->OnItemBuyedSuccessfully.AddKeyed(
      this, [this](std::shared_ptr<Common::Shop::MonoBehaviors::ShopItemController> item, int count) {
        OnGetNewItem(std::move(item), count);
      });
  // This drops listeners from before the call, so code that wants these events has to subscribe
  // after Init.
  ItemRemovedOrAddedEvent.Clear();
  ItemDataUpdatedEvent.Clear();
}

std::shared_ptr<InventoryItemController> InventoryController::InitOneItem(
    const std::shared_ptr<InventoryItemDataObject>& item) {
  if (!item || !item->item) return nullptr;
  auto wrapper = std::make_shared<InventoryItemController>(item);
  // Pushed straight into the list instead of through AddItem: the entry is already among the data
  // object's items, and an announced addition would append it there again.
  List().push_back(wrapper);
  ConnectDataUpdated(wrapper);
  return wrapper;
}

// Definitions are compared with ItemDataSO::Equal, and the first match ends the search. With an
// entry of 2 pieces held, buying 3 more passes that same entry and 3 to AddItem, and no second
// wrapper is made.
void InventoryController::OnGetNewItem(std::shared_ptr<Common::Shop::MonoBehaviors::ShopItemController> item,
                                       int count) {
  if (!item || count <= 0) return;
  const engine::Ref<Common::Item::ScriptableObjects::ItemDataSO> definition = item->GetItem();
  bool isItemNew = false;
  for (const Entry& held : List()) {
    if (held && held->GetData() && Common::Item::ScriptableObjects::ItemDataSO::Equal(held->GetData()->item, definition)) {
      AddItem(held, count, isItemNew);
      return;
    }
  }
  auto wrapper = std::make_shared<InventoryItemController>(std::make_shared<InventoryItemDataObject>(definition, count, false));
  // Connected before AddItem, so a data update raised while the entry is being added already
  // reaches the store.
  ConnectDataUpdated(wrapper);
  AddItem(wrapper, count, isItemNew);
}

void InventoryController::OnItemClicked(const std::shared_ptr<InventoryItemController>& item) {
  item->SetIsEquipped(!item->isEquipped());
}

std::shared_ptr<InventoryDataObject> InventoryController::GetData() { return _dataObject; }

// The base class handles the change first, then the saved entries follow. A null wrapper, or a
// call before Init has made the data object, leaves the saved entries alone.
void InventoryController::OnItemRemovedOrAdded(Entry obj, bool isAdded) {
  StackableMonoBehaviourDB::OnItemRemovedOrAdded(obj, isAdded);
  if (!obj || !_dataObject) return;
  Common::StackableData::ApplyToSavedEntries(_dataObject->items, obj->GetData(), isAdded);
}

}  // namespace Common::Inventory
