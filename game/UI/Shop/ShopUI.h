#pragma once
// ShopUI: the shop screen. One item view per stock entry, grouped by category into tabs and
// pages (ShopItemUIPrefab: category -> view template, in tab order), with the player's coin
// count. Clicking a view opens the buy panel for that entry; confirming a count starts a Buy
// transaction, shows the checking message, and then the shop's result ("交易成功!" or
// "交易失败" with the shop's message, OK "好的").
//
// While enabled and linked to a shop the screen rebuilds from scratch on every addition or
// removal in the shop's store: all views, tabs and pages are destroyed and made anew. Entries of
// a category without a view template get no view; views of entries with no stock are hidden.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "Common/Shop/MonoBehaviors/ShopController.h"
#include "Common/Shop/MonoBehaviors/ShopItemController.h"
#include "Common/Shop/MonoBehaviors/ShopTransaction.h"
#include "Common/Shop/ShopTransactionProcessResult.h"
#include "UI/Item/ItemCategoryTab.h"
#include "UI/Shop/ShopItemCategoryUIMatch.h"
#include "UI/Shop/ShopItemUIBase.h"
#include "UI/Shop/ShopTransactionBuyPanel.h"
#include "UI/Shop/ShopTransactionInfoDisplayPanel.h"
#include "UI/Widgets/InfoDisplayPanelData.h"
#include "UI/Widgets/ResourceCountPanel.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace UI {

class ShopUI : public engine::Component {
 public:
  static constexpr const char* kSucceededTitle = "交易成功!";
  static constexpr const char* kFailedTitle = "交易失败";
  static constexpr const char* kOkText = "好的";

  engine::Ref<Common::Shop::MonoBehaviors::ShopController> shopControllerInstance;
  engine::Ref<ResourceCountPanel> goldCountPanel;
  engine::Ref<ShopTransactionBuyPanel> shopTransactionBuyPanel;
  engine::Ref<ShopTransactionInfoDisplayPanel> InfoDisplayPanel;
  engine::Ref<UI::Widgets::InfoDisplayPanelData> CheckingDisplayData;
  engine::Ref<engine::RectTransform> tabsParent;
  engine::Ref<engine::RectTransform> tabScrollRectItemsParent;
  engine::Ref<engine::Prefab> prefabNewTab;
  engine::Ref<engine::Prefab> prefabTabDataContainer;
  std::optional<std::vector<ShopItemCategoryUIMatch>> ShopItemUIPrefab;

  void OnEnable() override;
  void OnDisable() override;

  // The rebuild.
  void ReInitShopUI();
  // The store-event form: ignores its arguments and rebuilds.
  void ReInitShopUI(std::shared_ptr<Common::Shop::MonoBehaviors::ShopItemController> item, bool isAdded);
  // Connects the buy panel's confirmation to StartBuyTransaction (once, however often called).
  void InitShopTransactionBuyPanel();
  // Links the screen to shop and connects the buy panel.
  void Setup(engine::Ref<Common::Shop::MonoBehaviors::ShopController> shop);

  void OnShopItemClicked(ItemUIBase* view);
  void StartBuyTransaction(int count);
  void GetNewTransaction(std::shared_ptr<Common::Shop::ShopTransaction> transaction);
  void DisplayShopTransactionResult(std::shared_ptr<Common::Shop::ShopTransactionProcessResult> result);

  // The views of the last rebuild, per category (in store order).
  const std::map<const Common::Item::ScriptableObjects::ItemCategory*, std::vector<engine::Ref<ShopItemUIBase>>>&
  shopItemUIs() const {
    return _shopItemUIs;
  }
  const CategoryTabs& shopTabs() const { return _shopTabs; }
  std::shared_ptr<Common::Shop::MonoBehaviors::ShopItemController> currentItemProcessing() const {
    return _currentItemProcessing;
  }

 private:
  void InitCategoryTabs();
  void InitShopItems();

  std::map<const Common::Item::ScriptableObjects::ItemCategory*, std::vector<engine::Ref<ShopItemUIBase>>> _shopItemUIs;
  CategoryTabs _shopTabs;
  std::map<const ItemUIBase*, std::shared_ptr<Common::Shop::MonoBehaviors::ShopItemController>> _uiData;
  std::shared_ptr<Common::Shop::MonoBehaviors::ShopItemController> _currentItemProcessing;
};

}  // namespace UI
