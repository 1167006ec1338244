#pragma once
// InventoryUI: the inventory screen. One item view per inventory entry (count 0 included),
// grouped by category into tabs and pages; each category has its own page template
// (prefabTabDataContainer) and view template (ItemUIPrefab, in tab order). Clicking a view
// flips its entry's equipped state.
//
// While enabled and linked to an inventory the screen rebuilds from scratch on every addition
// or removal in the store: every view is unbound and destroyed, then tabs and pages, then all
// are made anew. A category of ItemUIPrefab without a page template is left out (logged as a
// scene error), and so are entries of a category without a view template.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "Common/Inventory/InventoryController.h"
#include "UI/Inventory/InventoryItemCategoryUIMatch.h"
#include "UI/Inventory/InventoryItemUIBase.h"
#include "UI/Item/ItemCategoryTab.h"
#include "UI/Widgets/ResourceCountPanel.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace UI::Inventory {

class InventoryUI : public engine::Component {
 public:
  engine::Ref<Common::Inventory::InventoryController> inventoryController;
  engine::Ref<ResourceCountPanel> goldCountPanel;
  engine::Ref<engine::RectTransform> tabsParent;
  engine::Ref<engine::RectTransform> tabScrollRectItemsParent;
  engine::Ref<engine::Prefab> prefabNewTab;
  std::vector<InventoryItemCategoryUIMatch> prefabTabDataContainer;
  std::optional<std::vector<InventoryItemCategoryUIMatch>> ItemUIPrefab;

  void OnEnable() override;
  void OnDisable() override;

  void ReInitUI();
  void ReInitUI(std::shared_ptr<Common::Inventory::InventoryItemController> item, bool isAdded);
  void OnItemClicked(ItemUIBase* view);
  void Setup(engine::Ref<Common::Inventory::InventoryController> inventory);

  const std::map<const Common::Item::ScriptableObjects::ItemCategory*, std::vector<engine::Ref<InventoryItemUIBase>>>&
  itemUIs() const {
    return _ItemUIs;
  }
  const CategoryTabs& tabs() const { return _Tabs; }

 private:
  void InitCategoryTabs();
  void InitItems();

  std::map<const Common::Item::ScriptableObjects::ItemCategory*, std::vector<engine::Ref<InventoryItemUIBase>>> _ItemUIs;
  CategoryTabs _Tabs;
  std::map<const ItemUIBase*, std::shared_ptr<Common::Inventory::InventoryItemController>> _uiData;
};

}  // namespace UI::Inventory
