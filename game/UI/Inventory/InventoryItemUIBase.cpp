/*
 * Ties a view's labels and equipped look to one inventory entry by listening to the entry's two
 * change events. OnEnable and OnDisable pair the listening with the view's enabled state through
 * SetDataSource and UnbindCurrentData. The entry itself stays stored in between, so enabling the
 * view again binds the same one.
 */
#include "UI/Inventory/InventoryItemUIBase.h"

namespace UI {

using Common::Inventory::InventoryItemController;

void InventoryItemUIBase::InitData(std::shared_ptr<InventoryItemController> itemController) {
  _itemController = itemController;
  if (itemController && itemController->CountChanged.Empty() && itemController->EquippedStateChanged.Empty())
    BindData(std::move(itemController));
}

void InventoryItemUIBase::BindData(std::shared_ptr<InventoryItemController> itemController) {
  _itemController = std::move(itemController);
  if (!_itemController) return;
  // The handlers hold a Ref and test it, so an event raised after the view is gone does nothing;
  // the key this lets UnbindCurrentData find these handlers again.
  const engine::Ref<InventoryItemUIBase> self(this);
  _itemController->CountChanged.AddKeyed(this, [self](int count) {
    if (self) self->UpdateCountText(count);
  });
  _itemController->EquippedStateChanged.AddKeyed(this, [self](bool equipped) {
    if (self) self->OnItemEquippedStateChange(equipped);
  });
  _bound = true;
  UpdateCountText(_itemController->Count());
  if (itemTitleText) itemTitleText->SetText(_itemController->GetDisplayName());
  // The effect and the alpha show the state from the moment of binding.
  OnItemEquippedStateChange(_itemController->isEquipped());
}

void InventoryItemUIBase::UnbindCurrentData() {
  if (!_itemController) return;
  _itemController->CountChanged.RemoveKeyed(this);
  _itemController->EquippedStateChanged.RemoveKeyed(this);
  _bound = false;
}

void InventoryItemUIBase::SetDataSource(std::shared_ptr<InventoryItemController> itemController) {
  if (!itemController) {
    // Null only stops the listening: the old entry stays stored and OnEnable binds it again.
    UnbindCurrentData();
    return;
  }
  // Unbinding comes first because BindData overwrites _itemController, and with it the view's link
  // to the entry that still holds its handlers.
  UnbindCurrentData();
  BindData(std::move(itemController));
}

void InventoryItemUIBase::OnItemEquippedStateChange(bool isEquipped) {
  if (IsEquippedEffect) IsEquippedEffect->SetActive(isEquipped);
  const float alpha = isEquipped ? kEquippedAlpha : kUnequippedAlpha;
  auto withAlpha = [alpha](engine::Graphic* graphic) {
    if (!graphic) return;
    engine::Color c = graphic->color();
    c.a = alpha;
    graphic->SetColor(c);
  };
  withAlpha(Frame.Get());
  withAlpha(itemTitleText.Get());
  withAlpha(itemCountText.Get());
}

void InventoryItemUIBase::OnEnable() {
  if (OnClickButton) OnClickButton->onClick.AddListener<&InventoryItemUIBase::HandleItemClicked>(this);
  SetDataSource(_itemController);
}

void InventoryItemUIBase::OnDisable() {
  UnbindCurrentData();
  if (OnClickButton) OnClickButton->onClick.RemoveListener<&InventoryItemUIBase::HandleItemClicked>(this);
}

void InventoryItemUIBase::OnDestroy() { UnbindCurrentData(); }

}  // namespace UI
