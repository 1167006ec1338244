#pragma once
// InventoryController: the player's inventory, a stackable store of InventoryItemController
// wrappers beside the data object whose items are saved.
//
// Init(data, wallet, shop, catalogue) converts the saved inventory into a new data object,
// starts an empty store list, subscribes OnGetNewItem to the shop's purchases and empties both
// store events. The saved entries are wrapped by the subclass (InitOneItem), which the player's
// inventory does at start-up. An announced addition appends the wrapper's entry to the data
// object's items; a removal takes it out.
//
// A purchase (OnGetNewItem) of 1 or more pieces stacks onto the first entry of the same
// definition, whatever its count or equipped flag, and makes a new entry (count = pieces, not
// equipped) only when there is none; a purchase of 0 or fewer pieces is ignored.
// Entries whose definition is not in the catalogue are never wrapped (no view, no phrase); they
// stay in the data object and are saved as they were read.
#include <memory>

#include "Common/CurrencySystem/CurrencyController.h"
#include "Common/Inventory/InventoryDataObject.h"
#include "Common/Inventory/InventoryItemController.h"
#include "Common/Inventory/InventoryItemDataObject.h"
#include "Common/Inventory/PlainData/InventoryData.h"
#include "Common/Item/ScriptableObjects/ItemDatabaseSO.h"
#include "Common/Shop/MonoBehaviors/ShopController.h"
#include "Common/Shop/MonoBehaviors/ShopItemController.h"
#include "Common/StackableData/StackableMonoBehaviourDB.h"
#include "engine/core/Ref.h"

namespace Common::Inventory {

class InventoryController : public Common::StackableData::StackableMonoBehaviourDB<InventoryItemController> {
 public:
  virtual void Init(const std::shared_ptr<PlainData::InventoryData>& data,
                    engine::Ref<Common::CurrencySystem::CurrencyController> currencyController,
                    engine::Ref<Common::Shop::MonoBehaviors::ShopController> shopController,
                    engine::Ref<Common::Item::ScriptableObjects::ItemDatabaseSO> itemDataBase);

  // Wraps entry into the store without announcing it and connects its DataUpdatedEvent to
  // OnItemDataUpdated; the data object's items are not touched. An entry without a definition
  // is not wrapped: the result is null.
  std::shared_ptr<InventoryItemController> InitOneItem(const std::shared_ptr<InventoryItemDataObject>& item);

  // A purchase of count pieces of the shop entry item (see the top of this file).
  void OnGetNewItem(std::shared_ptr<Common::Shop::MonoBehaviors::ShopItemController> item, int count);

  // Toggles the equipped flag of item (no exclusivity within a category).
  void OnItemClicked(const std::shared_ptr<InventoryItemController>& item);

  // The live data object.
  virtual std::shared_ptr<InventoryDataObject> GetData();

  engine::Ref<Common::CurrencySystem::CurrencyController> currency() const { return _currency; }
  void SetCurrency(engine::Ref<Common::CurrencySystem::CurrencyController> value) { _currency = std::move(value); }

 protected:
  void OnItemRemovedOrAdded(Entry obj, bool isAdded) override;

  std::shared_ptr<InventoryDataObject> _dataObject;
  engine::Ref<Common::CurrencySystem::CurrencyController> _currency;
};

}  // namespace Common::Inventory
