#pragma once
// ItemCategoryTab and ItemCategoryTabContainer: the tab of one item category and its page, shared
// by the shop and inventory screens. CategoryTabs holds the tabs and pages a screen made at its
// last rebuild, one pair per category in the screen's list order.
//
// Making a pair (Add): the tab is made under the tabs' parent with the category's caption, scale
// 1, the name <tabPrefix><category asset name> and the toggle group on that parent; the page is
// made under the pages' parent, named <pagePrefix><category asset name>, scale 1, and is shown
// exactly while its tab is on. The first pair's tab is switched on; every later page is hidden.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Common/Item/ScriptableObjects/ItemCategory.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace UI {

class ItemCategoryTab : public engine::Component {
 public:
  engine::Ref<engine::Label> CategoryText;
  engine::Ref<engine::Toggle> toggle;

  void SetCategoryText(const std::string& text);
  void SetToggleGroup(engine::ToggleGroup* group);
};

class ItemCategoryTabContainer : public engine::Component {
 public:
  // Where the page's item views are placed.
  engine::Ref<engine::RectTransform> contentRect;
};

class CategoryTabs {
 public:
  struct Pair {
    engine::Ref<ItemCategoryTab> tab;
    engine::Ref<ItemCategoryTabContainer> page;
  };

  // Makes the pair of category (see the top of this file), replacing an earlier pair of the same
  // category. False, with nothing made, when a template lacks its component.
  bool Add(const Common::Item::ScriptableObjects::ItemCategory& category, engine::Prefab& tabTemplate,
           engine::RectTransform& tabsParent, const std::string& tabPrefix, engine::Prefab& pageTemplate,
           engine::RectTransform& pagesParent, const std::string& pagePrefix);
  // The page of category, or null.
  ItemCategoryTabContainer* PageOf(const Common::Item::ScriptableObjects::ItemCategory* category) const;
  const Pair* Find(const Common::Item::ScriptableObjects::ItemCategory* category) const;
  // Destroys every tab's object and then its page's, and forgets them.
  void Clear();
  std::size_t size() const { return _pairs.size(); }

 private:
  std::map<const Common::Item::ScriptableObjects::ItemCategory*, Pair> _pairs;
};

}  // namespace UI
