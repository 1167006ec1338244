#pragma once
// InventoryItemCategoryUIMatch: a category and the template that serves it on the inventory
// screen (a page template carrying an ItemCategoryTabContainer, or an item-view template
// carrying an InventoryItemUIBase).
#include "Common/Item/ScriptableObjects/ItemCategory.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace UI::Inventory {

struct InventoryItemCategoryUIMatch {
  engine::Ref<Common::Item::ScriptableObjects::ItemCategory> Item1;
  engine::Ref<engine::Prefab> Item2;
};

}  // namespace UI::Inventory
