#pragma once
// ItemDatabaseSO: the item catalogue, every authored definition and every category. The
// player-data manager holds it and hands it to every converter. Its content is loaded from
// content/ (see Objects/Items/EconomyContent.h); whoever loads the definitions keeps them alive.
#include <memory>
#include <vector>

#include "Common/Item/AssetGUID.h"
#include "Common/Item/ScriptableObjects/ItemCategory.h"
#include "Common/Item/ScriptableObjects/ItemDataSO.h"
#include "Common/Utils/EventChannels/ScriptableObjects/DescriptionSO.h"
#include "engine/core/Ref.h"

namespace Common::Item::ScriptableObjects {

class ItemDatabaseSO : public DescriptionSO {
 public:
  using DescriptionSO::DescriptionSO;

  std::vector<engine::Ref<ItemDataSO>> items;
  std::vector<engine::Ref<ItemCategory>> ItemCategories;

  // The first definition in list order whose GUID equals guid by the GUID equality operator
  // (a null query finds the first definition without a GUID); null when none matches.
  engine::Ref<ItemDataSO> GetItem(const std::shared_ptr<Common::Item::AssetGUID>& guid) const;
};

}  // namespace Common::Item::ScriptableObjects
