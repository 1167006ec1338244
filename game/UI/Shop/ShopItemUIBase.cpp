/*
 * Binds an item view to a stock entry and keeps its count label current through a listener keyed
 * by the view. Rebinding and destruction both go through UnbindCurrentData, so an old entry stops
 * updating the view.
 */
#include "UI/Shop/ShopItemUIBase.h"

#include <string>

#include "Objects/Items/SpriteItemDataSo.h"
#include "engine/core/GameObject.h"

namespace UI {

void ShopItemUIBase::BindData(std::shared_ptr<Common::Shop::MonoBehaviors::ShopItemController> itemController) {
  // Must run before the assignment below, since it removes the listener from the entry still held
  // in _itemController.
  UnbindCurrentData();
  _itemController = std::move(itemController);
  if (!_itemController) return;
  _itemController->CountChanged.AddKeyed(this, [self = engine::Ref<ShopItemUIBase>(this)](int count) {
    if (self) self->UpdateCountText(count);
  });
  // CountChanged reports only later changes, so the present count is written here.
  UpdateCountText(_itemController->Count());
  if (itemValueText) itemValueText->SetText(std::to_string(_itemController->Value()));
  if (itemTitleText) itemTitleText->SetText(_itemController->GetDisplayName());
}

void ShopItemUIBase::UnbindCurrentData() {
  if (_itemController) _itemController->CountChanged.RemoveKeyed(this);
}

void ShopItemUIBase::OnEnable() {
  if (OnClickButton) OnClickButton->onClick.AddListener<&ShopItemUIBase::HandleItemClicked>(this);
}

void ShopItemUIBase::OnDisable() {
  if (OnClickButton) OnClickButton->onClick.RemoveListener<&ShopItemUIBase::HandleItemClicked>(this);
}

void ShopItemUIBase::OnDestroy() { UnbindCurrentData(); }

// Null still runs the whole method: the base unbinds, and the image receives an empty picture
// instead of keeping the previous one.
void ShopItemUI_Sprite::BindData(std::shared_ptr<Common::Shop::MonoBehaviors::ShopItemController> itemController) {
  ShopItemUIBase::BindData(itemController);
  if (!sprite) return;
  engine::Ref<engine::Sprite> picture;
  if (itemController) {
    const auto entry = itemController->SyncToData();
    if (entry) {
      if (auto definition = entry->item.As<Objects::Items::SpriteItemDataSo>()) picture = definition->faceMaskSprite;
    }
  }
  sprite->SetSprite(picture);
}

}  // namespace UI
