#pragma once
// InventoryItemUIBase: an item view of the inventory screen. It keeps its entry from creation to
// destruction but listens to it only while bound: the count label ("x" + count) follows
// CountChanged, and the equipped effect and the alpha of the frame and labels (1.0 equipped,
// 0.8 not) follow EquippedStateChanged. Binding shows the current state at once, alpha
// included. InitData binds only an entry that no view listens to yet; otherwise the view binds
// when it is enabled. A disabled view is unbound. While enabled its button raises ItemClicked.
//
// InventoryItemUI_Word is the word view.
#include <memory>

#include "Common/Inventory/InventoryItemController.h"
#include "UI/Item/ItemUIBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace UI {

class InventoryItemUIBase : public ItemUIBase {
 public:
  static constexpr float kEquippedAlpha = 1.0f;
  static constexpr float kUnequippedAlpha = 0.8f;

  engine::Ref<engine::Image> Frame;
  engine::Ref<engine::Button> OnClickButton;
  engine::Ref<engine::GameObject> IsEquippedEffect;

  void InitData(std::shared_ptr<Common::Inventory::InventoryItemController> itemController);
  void BindData(std::shared_ptr<Common::Inventory::InventoryItemController> itemController);
  void UnbindCurrentData();
  void SetDataSource(std::shared_ptr<Common::Inventory::InventoryItemController> itemController);
  void OnItemEquippedStateChange(bool isEquipped);

  std::shared_ptr<Common::Inventory::InventoryItemController> entry() const { return _itemController; }
  bool isBound() const { return _bound; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<Common::Inventory::InventoryItemController> _itemController;
  bool _bound = false;
};

namespace Inventory {
class InventoryItemUI_Word : public InventoryItemUIBase {};
}  // namespace Inventory

}  // namespace UI
