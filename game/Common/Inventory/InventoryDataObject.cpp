/*
 * Fills an inventory with the definitions it lacks, leaving entries already held as they are.
 */
#include "Common/Inventory/InventoryDataObject.h"

#include <algorithm>

namespace Common::Inventory {

void InventoryDataObject::AddItems(const std::vector<engine::Ref<Common::Item::ScriptableObjects::ItemDataSO>>& newItems,
                                   int /*count*/) {
  for (const auto& definition : newItems) {
    // Searches the list as it grows, so a definition given twice is added once: [A, A, B] on an
    // empty inventory gives A, B.
    const bool held = std::any_of(items.begin(), items.end(), [&](const std::shared_ptr<InventoryItemDataObject>& e) {
      return e && e->item && e->item->Equals(definition.Get());
    });
    if (!held) items.push_back(std::make_shared<InventoryItemDataObject>(definition, 1, false));
  }
}

}  // namespace Common::Inventory
