/*
 * Builds and tears down the tab-and-page pairs of a screen and lets each tab's toggle show or hide
 * its page. Add makes both objects, wires them and records the pair under the category's address,
 * which Find and PageOf look up; Clear empties the record for the next rebuild.
 */
#include "UI/Item/ItemCategoryTab.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace UI {

void ItemCategoryTab::SetCategoryText(const std::string& text) {
  if (CategoryText) CategoryText->SetText(text);
}

void ItemCategoryTab::SetToggleGroup(engine::ToggleGroup* group) {
  if (toggle) toggle->SetGroup(group);
}

bool CategoryTabs::Add(const Common::Item::ScriptableObjects::ItemCategory& category, engine::Prefab& tabTemplate,
                       engine::RectTransform& tabsParent, const std::string& tabPrefix, engine::Prefab& pageTemplate,
                       engine::RectTransform& pagesParent, const std::string& pagePrefix) {
  // Read before the new pair is stored. For two categories added in turn, the first finds _pairs
  // empty and is switched on, the second finds one pair and its page is hidden; an Add that fails
  // stores nothing, so the next one still counts as first.
  const bool first = _pairs.empty();
  engine::GameObject* tabObject = tabTemplate.Instantiate(&tabsParent);
  auto* tab = tabObject->GetComponent<ItemCategoryTab>();
  engine::GameObject* pageObject = pageTemplate.Instantiate(&pagesParent);
  auto* page = pageObject->GetComponent<ItemCategoryTabContainer>();
  if (!tab || !page) {
    engine::Destroy(tabObject);
    engine::Destroy(pageObject);
    return false;
  }
  tab->SetCategoryText(category.DisplayName);
  tabObject->transform()->SetLocalScale(engine::Vector3::One());
  tabObject->SetName(tabPrefix + category.name());
  tab->SetToggleGroup(tabsParent.gameObject()->GetComponent<engine::ToggleGroup>());
  pageObject->SetName(pagePrefix + category.name());
  pageObject->transform()->SetLocalScale(engine::Vector3::One());

  if (tab->toggle) {
    tab->toggle->onValueChanged.AddListener(page, [pageRef = engine::Ref<ItemCategoryTabContainer>(page)](bool on) {
      if (pageRef) pageRef->gameObject()->SetActive(on);
    });
  }
  auto [it, inserted] = _pairs.insert_or_assign(&category, Pair{tab, page});
  (void)it;
  (void)inserted;
  // Done after the listener is attached, so that a change of the toggle reaches the page.
  if (first) {
    if (tab->toggle) tab->toggle->SetIsOn(true);
  } else {
    pageObject->SetActive(false);
  }
  return true;
}

// The pointer leads into _pairs and is dead after Clear.
const CategoryTabs::Pair* CategoryTabs::Find(const Common::Item::ScriptableObjects::ItemCategory* category) const {
  const auto it = _pairs.find(category);
  return it == _pairs.end() ? nullptr : &it->second;
}

ItemCategoryTabContainer* CategoryTabs::PageOf(const Common::Item::ScriptableObjects::ItemCategory* category) const {
  const Pair* pair = Find(category);
  return pair ? pair->page.Get() : nullptr;
}

void CategoryTabs::Clear() {
  for (auto& [category, pair] : _pairs) {
    if (pair.tab) engine::Destroy(pair.tab->gameObject());
    if (pair.page) engine::Destroy(pair.page->gameObject());
  }
  _pairs.clear();
}

}  // namespace UI
