/*
 * Draws the shop's stock and carries a purchase from click to result. A rebuild fills _uiData,
 * which maps each view to its entry; a click looks the entry up there and keeps it in
 * _currentItemProcessing while the buy panel is open. The confirmed count returns through
 * OnBuyItemAction, becomes a transaction for the shop, and the shop's callback replaces the
 * checking message with the outcome. Setup has to link the shop before the screen is enabled,
 * because OnEnable does nothing without one.
 */
#include "UI/Shop/ShopUI.h"

#include "Common/Shop/ShopTransactionType.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace UI {

using Common::Shop::MonoBehaviors::ShopItemController;

void ShopUI::OnEnable() {
  if (!shopControllerInstance) return;
  // The cast picks the two-argument overload of ReInitShopUI; OnDisable must name the same one to
  // remove this registration.
  shopControllerInstance->ItemRemovedOrAddedEvent.Add<static_cast<void (ShopUI::*)(std::shared_ptr<ShopItemController>, bool)>(
      &ShopUI::ReInitShopUI)>(this);
  ReInitShopUI();
}

void ShopUI::OnDisable() {
  if (!shopControllerInstance) return;
  shopControllerInstance->ItemRemovedOrAddedEvent.Remove<static_cast<void (ShopUI::*)(std::shared_ptr<ShopItemController>, bool)>(
      &ShopUI::ReInitShopUI)>(this);
}

void ShopUI::ReInitShopUI(std::shared_ptr<ShopItemController>, bool) { ReInitShopUI(); }

void ShopUI::ReInitShopUI() {
  if (!shopControllerInstance) return;
  // An unset template list becomes an empty one, so both Init steps below can dereference it; the
  // screen then has no tabs or views.
  if (!ShopItemUIPrefab) ShopItemUIPrefab.emplace();

  for (auto& [category, views] : _shopItemUIs) {
    for (auto& view : views) {
      if (view) engine::Destroy(view->gameObject());
    }
  }
  _shopItemUIs.clear();
  _shopTabs.Clear();
  // The keys are addresses of the views just destroyed, so none may outlive them.
  // _currentItemProcessing is left alone: it shares ownership of its entry, and an open buy panel
  // can still confirm after a rebuild.
  _uiData.clear();

  if (goldCountPanel && shopControllerInstance->currency())
    goldCountPanel->UpdateCount(shopControllerInstance->currency()->GetCurrentCoinCount());

  // Tabs come first because InitShopItems places each view in the page made here for its category.
  InitCategoryTabs();
  InitShopItems();
}

void ShopUI::InitCategoryTabs() {
  for (const ShopItemCategoryUIMatch& match : *ShopItemUIPrefab) {
    if (!match.Item1) continue;
    _shopTabs.Add(*match.Item1, *prefabNewTab, *tabsParent, "ShopTab_", *prefabTabDataContainer,
                  *tabScrollRectItemsParent, "ShopTabContainer_");
  }
}

void ShopUI::InitShopItems() {
  for (const std::shared_ptr<ShopItemController>& entry : *shopControllerInstance->items()) {
    if (!entry) continue;
    const engine::Ref<Common::Item::ScriptableObjects::ItemCategory> category = entry->GetCategory();
    const ShopItemCategoryUIMatch* match = nullptr;
    // The first template listed for a category wins; later duplicates are not looked at.
    for (const ShopItemCategoryUIMatch& candidate : *ShopItemUIPrefab) {
      if (candidate.Item1 && candidate.Item1 == category) {
        match = &candidate;
        break;
      }
    }
    if (!match || !match->Item2) continue;
    ItemCategoryTabContainer* page = _shopTabs.PageOf(category.Get());
    if (!page || !page->contentRect) continue;
    engine::GameObject* viewObject = match->Item2->Instantiate(page->contentRect.Get());
    auto* view = viewObject->GetComponent<ShopItemUIBase>();
    if (!view) {
      engine::Destroy(viewObject);
      continue;
    }
    _shopItemUIs[category.Get()].emplace_back(view);
    view->BindData(entry);
    _uiData[view] = entry;
    // The callback holds a Ref and tests it, so a click arriving after the screen is gone does
    // nothing.
    view->ItemClicked.AddKeyed(this, [self = engine::Ref<ShopUI>(this)](ItemUIBase* clicked) {
      if (self) self->OnShopItemClicked(clicked);
    });
    viewObject->SetActive(entry->Count() > 0);
  }
}

void ShopUI::InitShopTransactionBuyPanel() {
  // Removing before adding leaves a single registration after repeated Setup calls; with two, one
  // confirmation would start two purchases.
  shopTransactionBuyPanel->OnBuyItemAction.Remove<&ShopUI::StartBuyTransaction>(this);
  shopTransactionBuyPanel->OnBuyItemAction.Add<&ShopUI::StartBuyTransaction>(this);
}

void ShopUI::Setup(engine::Ref<Common::Shop::MonoBehaviors::ShopController> shop) {
  shopControllerInstance = std::move(shop);
  InitShopTransactionBuyPanel();
}

void ShopUI::OnShopItemClicked(ItemUIBase* view) {
  const auto it = _uiData.find(view);
  if (it == _uiData.end()) return;
  _currentItemProcessing = it->second;
  shopTransactionBuyPanel->ShowItem(_currentItemProcessing->GetDisplayName(), _currentItemProcessing->Value());
  shopTransactionBuyPanel->SetupAndDisplay(_currentItemProcessing->Count());
}

void ShopUI::StartBuyTransaction(int count) {
  shopTransactionBuyPanel->gameObject()->SetActive(false);
  GetNewTransaction(
      std::make_shared<Common::Shop::ShopTransaction>(_currentItemProcessing, Common::Shop::ShopTransactionType::Buy, count));
}

void ShopUI::GetNewTransaction(std::shared_ptr<Common::Shop::ShopTransaction> transaction) {
  // The checking message goes up before the shop is called, so a result delivered during that call
  // replaces it and is not overwritten by it.
  InfoDisplayPanel->Setup(CheckingDisplayData);
  InfoDisplayPanel->gameObject()->SetActive(true);
  shopControllerInstance->OnNewTransactionIn(
      std::move(transaction), [self = engine::Ref<ShopUI>(this)](std::shared_ptr<Common::Shop::ShopTransactionProcessResult> r) {
        if (self) self->DisplayShopTransactionResult(std::move(r));
      });
}

void ShopUI::DisplayShopTransactionResult(std::shared_ptr<Common::Shop::ShopTransactionProcessResult> result) {
  // Each result gets its own data object, which leaves the shared CheckingDisplayData unchanged
  // for the next purchase.
  auto data = std::make_shared<UI::Widgets::InfoDisplayPanelData>();
  data->Set(result->isSucceeded ? kSucceededTitle : kFailedTitle, result->errorMsg, kOkText, true);
  InfoDisplayPanel->Setup(data);
  InfoDisplayPanel->gameObject()->SetActive(true);
}

}  // namespace UI
