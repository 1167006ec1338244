/*
 * Fills the shop's data and brings its stock up to date from shipped content. TryUpdateSelf
 * compares the update numbers with the version that Init set, so Init has to run before it.
 */
#include "Common/Shop/ScirptableObjects/ShopDataObject.h"

#include <algorithm>

#include "Common/Shop/ShopDataUpdate.h"
#include "engine/storage/Resources.h"

namespace Common::Shop::ScirptableObjects {

void ShopDataObject::Init(const std::vector<std::shared_ptr<ShopItemDataObject>>& entries,
                          const std::vector<std::shared_ptr<ShopTransactionRecord>>& newRecords, int newVersion) {
  items = entries;
  records = newRecords;
  version = newVersion;
}

void ShopDataObject::TryUpdateSelf(const std::optional<std::string>& shopUpdatesDataFolder) {
  if (!shopUpdatesDataFolder) return;
  const std::vector<engine::Ref<ShopDataUpdate>> updates =
      engine::Resources::LoadAll<ShopDataUpdate>(*shopUpdatesDataFolder);
  const ShopDataUpdate* newest = nullptr;
  for (const engine::Ref<ShopDataUpdate>& update : updates) {
    if (update && (!newest || update->newVerNumber > newest->newVerNumber)) newest = update.Get();
  }
  // With the shop at 4 and updates 3, 5 and 5, the first 5 is applied. Lower updates are skipped,
  // not chained: a shop at 1 with updates 2 and 3 gets only the lists of 3.
  if (!newest || newest->newVerNumber <= version) return;

  // Removal precedes adding, so an equal entry in ItemsToAdd survives.
  for (const std::shared_ptr<ShopItemDataObject>& removed : newest->ItemsToRemove) {
    const auto it = std::find_if(items.begin(), items.end(),
                                 [&](const std::shared_ptr<ShopItemDataObject>& e) { return e && e->Equals(removed); });
    if (it != items.end()) items.erase(it);
  }
  for (const std::shared_ptr<ShopItemDataObject>& added : newest->ItemsToAdd) {
    // The copy keeps later stock and price changes out of the shared update asset.
    if (added) items.push_back(added->Clone());
  }
  version = newest->newVerNumber;
}

void ShopDataObject::AddItems(const std::vector<engine::Ref<Common::Item::ScriptableObjects::ItemDataSO>>& newItems,
                              int /*count*/) {
  for (const auto& definition : newItems) {
    // The search covers entries appended by this loop, so a definition listed twice is added once.
    const bool sold = std::any_of(items.begin(), items.end(), [&](const std::shared_ptr<ShopItemDataObject>& e) {
      return e && Common::Item::ScriptableObjects::ItemDataSO::Equal(e->item, definition);
    });
    if (!sold) items.push_back(std::make_shared<ShopItemDataObject>(definition, version, 1, 1));
  }
}

}  // namespace Common::Shop::ScirptableObjects
