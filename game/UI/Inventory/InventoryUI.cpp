/*
 * Turns the inventory's entries into tabs, pages and item views, and clicks on those views back
 * into calls on the inventory. OnEnable subscribes to the store's add/remove event and builds at
 * once; each such event runs ReInitUI, which clears everything, makes the tabs and pages, and then
 * places views on them. _ItemUIs keeps the views by category for the teardown, while _uiData leads
 * from a clicked view to its entry.
 */
#include "UI/Inventory/InventoryUI.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace UI::Inventory {

using Common::Inventory::InventoryItemController;
using Common::Item::ScriptableObjects::ItemCategory;

namespace {

// Returns the first pair whose category equals the given one, as a pointer into list that holds
// only while list is unchanged. Pairs with an empty category are passed over.
const InventoryItemCategoryUIMatch* MatchOf(const std::vector<InventoryItemCategoryUIMatch>& list,
                                            const engine::Ref<ItemCategory>& category) {
  for (const InventoryItemCategoryUIMatch& candidate : list) {
    if (candidate.Item1 && candidate.Item1 == category) return &candidate;
  }
  return nullptr;
}

using ReInitHandler = void (InventoryUI::*)(std::shared_ptr<InventoryItemController>, bool);

}  // namespace

void InventoryUI::OnEnable() {
  if (!inventoryController) return;
  // The cast picks the two-argument overload, which takes the event's arguments; OnDisable must
  // name the same one to remove it.
  inventoryController->ItemRemovedOrAddedEvent.Add<static_cast<ReInitHandler>(&InventoryUI::ReInitUI)>(this);
  ReInitUI();
}

void InventoryUI::OnDisable() {
  if (!inventoryController) return;
  inventoryController->ItemRemovedOrAddedEvent.Remove<static_cast<ReInitHandler>(&InventoryUI::ReInitUI)>(this);
}

void InventoryUI::ReInitUI(std::shared_ptr<InventoryItemController>, bool) { ReInitUI(); }

void InventoryUI::Setup(engine::Ref<Common::Inventory::InventoryController> inventory) {
  inventoryController = std::move(inventory);
}

void InventoryUI::ReInitUI() {
  if (!inventoryController) return;
  // Both Init steps below dereference the optional, so an unset one becomes an empty list.
  if (!ItemUIPrefab) ItemUIPrefab.emplace();

  for (auto& [category, views] : _ItemUIs) {
    for (auto& view : views) {
      if (!view) continue;
      // Old views let go of their entries before new ones are made, since InitData binds a view
      // only to an entry without listeners.
      view->UnbindCurrentData();
      engine::Destroy(view->gameObject());
    }
  }
  _ItemUIs.clear();
  _uiData.clear();
  _Tabs.Clear();

  if (goldCountPanel && inventoryController->currency())
    goldCountPanel->UpdateCount(inventoryController->currency()->GetCurrentCoinCount());

  // Tabs come first: InitItems looks up the page of each entry's category in _Tabs and skips the
  // entry when there is none.
  InitCategoryTabs();
  InitItems();
}

void InventoryUI::InitCategoryTabs() {
  for (const InventoryItemCategoryUIMatch& match : *ItemUIPrefab) {
    if (!match.Item1) continue;
    const InventoryItemCategoryUIMatch* page = MatchOf(prefabTabDataContainer, match.Item1);
    if (!page || !page->Item2) {
      engine::Log::Error("InventoryUI: no page template for the category " + match.Item1->name() + "; it is left out");
      continue;
    }
    _Tabs.Add(*match.Item1, *prefabNewTab, *tabsParent, "Tab_", *page->Item2, *tabScrollRectItemsParent,
              "TabContainer_");
  }
}

void InventoryUI::InitItems() {
  for (const std::shared_ptr<InventoryItemController>& entry : *inventoryController->items()) {
    if (!entry) continue;
    const engine::Ref<ItemCategory> category = entry->GetCategory();
    if (!category) continue;
    const InventoryItemCategoryUIMatch* match = MatchOf(*ItemUIPrefab, category);
    if (!match || !match->Item2) continue;
    ItemCategoryTabContainer* page = _Tabs.PageOf(category.Get());
    if (!page || !page->contentRect) continue;
    engine::GameObject* viewObject = match->Item2->Instantiate(page->contentRect.Get());
    auto* view = viewObject->GetComponent<InventoryItemUIBase>();
    if (!view) {
      engine::Destroy(viewObject);
      continue;
    }
    view->InitData(entry);
    _ItemUIs[category.Get()].emplace_back(view);
    _uiData[view] = entry;
    view->ItemClicked.AddKeyed(this, [self = engine::Ref<InventoryUI>(this)](ItemUIBase* clicked) {
      if (self) self->OnItemClicked(clicked);
    });
  }
}

void InventoryUI::OnItemClicked(ItemUIBase* view) {
  const auto it = _uiData.find(view);
  if (it == _uiData.end()) return;
  inventoryController->OnItemClicked(it->second);
}

}  // namespace UI::Inventory
