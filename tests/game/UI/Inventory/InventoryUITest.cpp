// The inventory screen: every entry with a template gets a view (count 0 included), clicks
// toggle the equipped state with the effect and the alpha, and views of earlier rebuilds or of
// hidden pages never keep listening.
#include "UI/Inventory/InventoryUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Player/PlayerData/MyInventoryController.h"
#include "engine/core/Log.h"
#include "game/UI/ItemScreenTestKit.h"

namespace {

using namespace economy_test;
using Player::PlayerData::MyInventoryController;
using Player::PlayerData::MyInventoryData;
using UI::InventoryItemUIBase;
using UI::Inventory::InventoryUI;

// Opens the inventory screen over a real inventory, wallet and shop, and checks its views against
// the entries behind them. Init must come first because it supplies the data; OpenScreen then
// connects the templates and activates the screen, which fills its tabs and pages. The tests
// change entries or pages and look up views by title and entries by name. Counting an entry's
// listeners shows whether a replaced or hidden view is still bound.
class InventoryUITest : public uitest::ItemScreenTest {
 protected:
  InventoryUITest() {
    inventory = player->AddComponent<MyInventoryController>();
    inventory->callMeCategory = engine::Ref<ItemCategory>(catalogue.callMe);
    inventory->sentenceCategory = engine::Ref<ItemCategory>(catalogue.sentence);
  }

  void Init(std::vector<std::shared_ptr<InventoryItemData>> owned) {
    // The shop and wallet get their data first, since the inventory is handed both. The 42 coins
    // are what the counter shows later.
    InitShop(42, {});
    inventory->Init(std::make_shared<MyInventoryData>(std::move(owned)), engine::Ref<CurrencyController>(wallet),
                    engine::Ref<ShopController>(shop), engine::Ref<ItemDatabaseSO>(catalogue.database));
  }

  InventoryUI* OpenScreen() {
    engine::GameObject* go = scene().CreateGameObject<engine::RectTransform>("InventoryUI", canvasRect());
    // The object stays inactive while its references are set, so activation finds a connected
    // screen that has already been through Setup.
    go->SetActive(false);
    auto* screen = go->AddComponent<InventoryUI>();
    screen->goldCountPanel = engine::Ref<ResourceCountPanel>(counter);
    screen->tabsParent = engine::Ref<engine::RectTransform>(tabsParent);
    screen->tabScrollRectItemsParent = engine::Ref<engine::RectTransform>(pagesParent);
    screen->prefabNewTab = engine::Ref<engine::Prefab>(tabTemplate);
    // The list is optional and must be created before anything is pushed into it.
    screen->ItemUIPrefab.emplace();
    // The order here decides the order of tabs and pages: CallMe is child 0 and Sentence is child
    // 1.
    for (const auto& category : {catalogue.callMe, catalogue.sentence}) {
      screen->prefabTabDataContainer.push_back({engine::Ref<ItemCategory>(category), engine::Ref<engine::Prefab>(pageTemplate)});
      screen->ItemUIPrefab->push_back(
          {engine::Ref<ItemCategory>(category), engine::Ref<engine::Prefab>(inventoryWordTemplate)});
    }
    screen->Setup(engine::Ref<Common::Inventory::InventoryController>(inventory));
    go->SetActive(true);
    return screen;
  }

  // Searches all categories, hidden pages included, skips empty references and returns the first
  // match or null. The pointer holds only until the next rebuild.
  InventoryItemUIBase* View(InventoryUI* screen, const std::string& title) {
    for (auto& [category, views] : screen->itemUIs())
      for (auto& v : views)
        if (v && v->itemTitleText->text() == title) return v.Get();
    return nullptr;
  }
  // Listeners an entry has (its count and equip events).
  static int Listeners(const std::shared_ptr<InventoryItemController>& e) {
    // A bound view takes one listener on each event, so 2 means one view is listening and 0 means
    // none.
    return e->CountChanged.Count() + e->EquippedStateChanged.Count();
  }
  std::shared_ptr<InventoryItemController> Entry(const std::string& name) const {
    for (const auto& w : *inventory->items())
      if (w->GetDisplayName() == name) return w;
    return nullptr;
  }

  MyInventoryController* inventory = nullptr;
};

TEST_F(InventoryUITest, EveryEntryGetsAViewShowingItsStateFromTheStart) {
  Init({Owned(kLaoban, 0, false), Owned(kDaxia, 3, true), Owned(kGongxi, 1, true)});
  inventory->AddNewCustomStringCallMe("师父");
  InventoryUI* screen = OpenScreen();
  EXPECT_EQ(counter->countText->text(), "42");
  EXPECT_EQ(tabsParent->GetChild(0)->gameObject()->name(), "Tab_CallMe");
  EXPECT_EQ(pagesParent->GetChild(1)->gameObject()->name(), "TabContainer_Sentence");
  EXPECT_EQ(ShownViews(screen->tabs().PageOf(catalogue.callMe.get())),
            (std::vector<std::string>{"老板 x0", "大侠 x3", "师父 x1"}));
  // Views of the hidden page exist and are bound at once.
  const auto& sentenceViews = screen->itemUIs().at(catalogue.sentence.get());
  // The custom phrase added above went to the other category, so only the one owned sentence is
  // expected here.
  ASSERT_EQ(sentenceViews.size(), 1u);
  EXPECT_TRUE(sentenceViews[0]->isBound());

  struct Expect {
    const char* title;
    bool effect;
    float alpha;
  };
  // The template's frame starts with alpha 0.5, so 0.8 and 1.0 show that the alpha is set
  // outright, not multiplied: half of 0.8 would be 0.4.
  for (const Expect& e : {Expect{"老板", false, 0.8f}, Expect{"大侠", true, 1.0f}, Expect{"恭喜发财", true, 1.0f}}) {
    SCOPED_TRACE(e.title);
    InventoryItemUIBase* view = View(screen, e.title);
    EXPECT_EQ(view->IsEquippedEffect->activeSelf(), e.effect);
    EXPECT_FLOAT_EQ(view->Frame->color().a, e.alpha);
    EXPECT_FLOAT_EQ(view->Frame->color().r, 1.0f);  // only the alpha changes
    EXPECT_FLOAT_EQ(view->itemTitleText->color().a, e.alpha);
    EXPECT_FLOAT_EQ(view->itemCountText->color().a, e.alpha);
  }
}

TEST_F(InventoryUITest, ClicksToggleTheEquippedStateAndThePhrase) {
  Init({Owned(kLaoban, 1, false)});
  InventoryUI* screen = OpenScreen();
  InventoryItemUIBase* view = View(screen, "老板");
  // The second click takes the word off again, and the phrase falls back to the form it has with
  // no such word equipped.
  const struct {
    bool equipped;
    float alpha;
    const char* phrase;
  } afterClick[] = {{true, 1.0f, "老板,我爱您"}, {false, 0.8f, "大爷,我爱您"}};
  for (const auto& step : afterClick) {
    view->OnClickButton->Press();
    EXPECT_EQ(Entry("老板")->isEquipped(), step.equipped);
    EXPECT_EQ(view->IsEquippedEffect->activeSelf(), step.equipped);
    EXPECT_FLOAT_EQ(view->Frame->color().a, step.alpha);
    EXPECT_EQ(inventory->GetPhrase(), step.phrase);
  }
}

TEST_F(InventoryUITest, RebuildsLeaveOneListeningViewPerEntry) {
  Init({Owned(kLaoban, 1, false), Owned(kGongxi, 1, false)});
  InventoryUI* screen = OpenScreen();
  // After the rebuild this pointer serves only for comparison; it must not be dereferenced.
  InventoryItemUIBase* oldView = View(screen, "老板");
  // A new word rebuilds the open screen.
  inventory->AddNewCustomStringSentence("早安");
  // The frame lets the replaced views go before listeners are counted; an old view still bound
  // would give 4 instead of 2.
  engine.Step(1.0f / 60.0f);
  EXPECT_NE(View(screen, "老板"), oldView);
  for (const char* name : {"老板", "恭喜发财", "早安"}) EXPECT_EQ(Listeners(Entry(name)), 2) << name;

  // Showing the sentence page rebinds its views once; hiding it again unbinds them.
  screen->tabs().Find(catalogue.sentence.get())->tab->toggle->Press();
  EXPECT_EQ(Listeners(Entry("恭喜发财")), 2);
  EXPECT_TRUE(View(screen, "恭喜发财")->isBound());
  EXPECT_FALSE(View(screen, "老板")->isBound());
  EXPECT_EQ(Listeners(Entry("老板")), 0);
  // The count is changed on the entry alone, so "x5" can reach the label only through the rebound
  // view's listener.
  Entry("恭喜发财")->SetCount(5);
  EXPECT_EQ(View(screen, "恭喜发财")->itemCountText->text(), "x5");

  // Closing the screen and opening it again: still one listening view per entry.
  screen->gameObject()->SetActive(false);
  // Reopening shows the first page again, so its entry must have exactly 2 listeners. For the
  // others 2 is only the upper limit, as a hidden view may be bound or not.
  screen->gameObject()->SetActive(true);
  engine.Step(1.0f / 60.0f);
  for (const char* name : {"老板", "恭喜发财", "早安"}) EXPECT_LE(Listeners(Entry(name)), 2) << name;
  EXPECT_EQ(Listeners(Entry("老板")), 2);
}

TEST_F(InventoryUITest, CategoryWithoutAPageTemplateIsLeftOutWithAnError) {
  Init({Owned(kLaoban, 1, false), Owned(kGongxi, 1, false)});
  engine::LogCapture log;
  InventoryUI* screen = OpenScreen();
  // Sentence was pushed last, so this removes its page template only; its item template stays in
  // the other list. The rebuild must then skip the whole category, views included.
  screen->prefabTabDataContainer.pop_back();
  screen->ReInitUI();
  // The step lets the tabs of the first build disappear, so that only the new CallMe tab is
  // counted.
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(tabsParent->childCount(), 1);
  EXPECT_EQ(screen->itemUIs().count(catalogue.sentence.get()), 0u);
  EXPECT_TRUE(log.Contains("InventoryUI: no page template for the category Sentence; it is left out"));
}

}  // namespace
