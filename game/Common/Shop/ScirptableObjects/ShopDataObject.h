#pragma once
// ShopDataObject: the shop's whole data (stock, transaction history, version). The same asset
// type holds the default shop of a new player, loaded from content and never changed.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Item/ScriptableObjects/ItemDataSO.h"
#include "Common/Shop/ShopItemDataObject.h"
#include "Common/Shop/ShopTransactionRecord.h"
#include "Common/Utils/EventChannels/ScriptableObjects/DescriptionSO.h"
#include "engine/core/Ref.h"

namespace Common::Shop::ScirptableObjects {

class ShopDataObject : public DescriptionSO {
 public:
  using DescriptionSO::DescriptionSO;

  std::vector<std::shared_ptr<ShopItemDataObject>> items;
  std::vector<std::shared_ptr<ShopTransactionRecord>> records;
  int version = 0;

  // Replaces the entries and records (the same objects, in new lists) and sets the version.
  void Init(const std::vector<std::shared_ptr<ShopItemDataObject>>& entries,
            const std::vector<std::shared_ptr<ShopTransactionRecord>>& newRecords, int newVersion);

  // Applies the newest shop update found under the resources folder, once:
  //  - every ShopDataUpdate under the folder is loaded (Resources::LoadAll: sorted by resource
  //    path, so by file name within the folder);
  //  - the one with the highest newVerNumber is chosen, the first loaded among equal numbers;
  //  - when its number is above version: for each entry of ItemsToRemove the first equal entry
  //    (same definition, price and stock) is removed, then copies of ItemsToAdd are appended,
  //    and version becomes the update's number.
  // Nothing happens without a folder. The update asset itself is never changed.
  void TryUpdateSelf(const std::optional<std::string>& shopUpdatesDataFolder);

  // For each definition not yet sold, appends an entry (the shop's version, price 1, stock 1).
  // The count argument is not used.
  void AddItems(const std::vector<engine::Ref<Common::Item::ScriptableObjects::ItemDataSO>>& newItems, int count);
};

}  // namespace Common::Shop::ScirptableObjects
