#pragma once
// ShopItemCategoryUIMatch: which item-view template (carrying a ShopItemUIBase) serves which
// category on the shop screen.
#include "Common/Item/ScriptableObjects/ItemCategory.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace UI {

struct ShopItemCategoryUIMatch {
  engine::Ref<Common::Item::ScriptableObjects::ItemCategory> Item1;
  engine::Ref<engine::Prefab> Item2;
};

}  // namespace UI
