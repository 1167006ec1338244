#pragma once
// SpriteItemDataSo: a face-mask picture, shown by the shop's picture view.
#include "Common/Item/ScriptableObjects/ItemDataSO.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace Objects::Items {

class SpriteItemDataSo : public Common::Item::ScriptableObjects::ItemDataSO {
 public:
  using ItemDataSO::ItemDataSO;

  engine::Ref<engine::Sprite> faceMaskSprite;
};

}  // namespace Objects::Items
