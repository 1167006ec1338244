#pragma once
// ShopDataUpdate: one shop update shipped with the game. A shop whose version is below
// newVerNumber removes the entries of ItemsToRemove and appends ItemsToAdd when it is
// initialised (ShopDataObject::TryUpdateSelf). Loaded from content (Objects/Items/EconomyContent.h).
#include <memory>
#include <vector>

#include "Common/Shop/ShopItemDataObject.h"
#include "Common/Utils/EventChannels/ScriptableObjects/DescriptionSO.h"

namespace Common::Shop {

class ShopDataUpdate : public DescriptionSO {
 public:
  using DescriptionSO::DescriptionSO;

  std::vector<std::shared_ptr<ShopItemDataObject>> ItemsToAdd;
  std::vector<std::shared_ptr<ShopItemDataObject>> ItemsToRemove;
  int newVerNumber = 0;
};

}  // namespace Common::Shop
