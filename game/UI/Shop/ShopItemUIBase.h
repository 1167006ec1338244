#pragma once
// ShopItemUIBase: an item view of the shop screen, bound to one stock entry. Binding shows the
// stock ("x" + count, following the entry's CountChanged while bound), the price and, when the
// view has a title label, the display name. A view listens to at most one entry, and to none
// once it is destroyed. While enabled, its button raises ItemClicked with the view.
//
// ShopItemUI_Sprite also shows the face-mask picture of a picture definition (no picture
// otherwise); ShopItemUI_Word is the text-only view.
#include <memory>

#include "Common/Shop/MonoBehaviors/ShopItemController.h"
#include "UI/Item/ItemUIBase.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace UI {

class ShopItemUIBase : public ItemUIBase {
 public:
  engine::Ref<engine::Label> itemValueText;
  engine::Ref<engine::Button> OnClickButton;

  virtual void BindData(std::shared_ptr<Common::Shop::MonoBehaviors::ShopItemController> itemController);
  void UnbindCurrentData();
  std::shared_ptr<Common::Shop::MonoBehaviors::ShopItemController> boundEntry() const { return _itemController; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<Common::Shop::MonoBehaviors::ShopItemController> _itemController;
};

class ShopItemUI_Sprite : public ShopItemUIBase {
 public:
  engine::Ref<engine::Image> sprite;

  void BindData(std::shared_ptr<Common::Shop::MonoBehaviors::ShopItemController> itemController) override;
};

class ShopItemUI_Word : public ShopItemUIBase {};

}  // namespace UI
