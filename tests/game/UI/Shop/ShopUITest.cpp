// The shop screen: tabs, pages and views built from the stock, the buy panel's counting, and the
// purchase road from a click to the shop's result.
#include "UI/Shop/ShopUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/UI/ItemScreenTestKit.h"

namespace {

using namespace economy_test;
using UI::ShopUI;

// Wires a buy panel, a result panel and a shop screen together by hand, so a test can press real
// buttons and follow a purchase from an entry's view through the buy panel to the shop and the
// result panel. Tests that need stock call InitShop before the screen is linked to the shop. The
// screen replaces its views on a rebuild, so they are looked up by title when needed.
class ShopUITest : public uitest::ItemScreenTest {
 protected:
  ShopUITest() {
    engine::RectTransform* root = Element("BuyPanel", {0, 0}, {600, 400});
    // Lasts to the end of the constructor, so both panels have their links before the batch
    // closes.
    engine::ActivationBatch batch;
    buyPanel = root->gameObject()->AddComponent<ShopTransactionBuyPanel>();
    buyPanel->Minus = engine::Ref<engine::Button>(ButtonAt("Minus", {0, 0}, {100, 100}, root));
    buyPanel->Add = engine::Ref<engine::Button>(ButtonAt("Add", {100, 0}, {100, 100}, root));
    buyPanel->Confirm = engine::Ref<engine::Button>(ButtonAt("Confirm", {200, 0}, {100, 100}, root));
    buyPanel->Cancel = engine::Ref<engine::Button>(ButtonAt("Cancel", {300, 0}, {100, 100}, root));
    buyPanel->itemCountText = engine::Ref<engine::Label>(LabelAt("Count", root));
    buyPanel->Warning = engine::Ref<engine::GameObject>(Element("Warning", {0, 300}, {600, 100}, root)->gameObject());
    buyPanel->itemNameText = engine::Ref<engine::Label>(LabelAt("Name", root));
    buyPanel->unitPriceText = engine::Ref<engine::Label>(LabelAt("UnitPrice", root));
    buyPanel->totalPriceText = engine::Ref<engine::Label>(LabelAt("TotalPrice", root));
    engine::RectTransform* message = Element("Message", {0, 500}, {600, 400});
    info = message->gameObject()->AddComponent<ShopTransactionInfoDisplayPanel>();
    info->TextTitle = engine::Ref<engine::Label>(LabelAt("Title", message));
    info->TextInfo = engine::Ref<engine::Label>(LabelAt("Info", message));
    info->TextOK = engine::Ref<engine::Label>(LabelAt("OK", message));
    info->OKButton = engine::Ref<engine::Button>(ButtonAt("OKButton", {0, 0}, {100, 50}, message));
    // Starts hidden, so a test that finds it active knows that a purchase has shown it.
    message->gameObject()->SetActive(false);
  }

  // A screen (disabled until Open) holding the word template for the call-me category only, and
  // the sentence category listed without a template.
  ShopUI* MakeScreen() {
    engine::GameObject* go = scene().CreateGameObject<engine::RectTransform>("ShopUI", canvasRect());
    // Switched off before the component is added, so nothing is built while the links below are
    // still unset.
    go->SetActive(false);
    auto* screen = go->AddComponent<ShopUI>();
    screen->goldCountPanel = engine::Ref<ResourceCountPanel>(counter);
    screen->shopTransactionBuyPanel = engine::Ref<ShopTransactionBuyPanel>(buyPanel);
    screen->InfoDisplayPanel = engine::Ref<ShopTransactionInfoDisplayPanel>(info);
    screen->CheckingDisplayData = engine::Ref<UI::Widgets::InfoDisplayPanelData>(checking);
    screen->tabsParent = engine::Ref<engine::RectTransform>(tabsParent);
    screen->tabScrollRectItemsParent = engine::Ref<engine::RectTransform>(pagesParent);
    screen->prefabNewTab = engine::Ref<engine::Prefab>(tabTemplate);
    screen->prefabTabDataContainer = engine::Ref<engine::Prefab>(pageTemplate);
    // The order here is the order of the tabs, and the first one starts switched on. Both entries
    // carry the word template; the rebuild test sets the second to null itself to get a category
    // without one.
    screen->ShopItemUIPrefab = std::vector<UI::ShopItemCategoryUIMatch>{
        {engine::Ref<ItemCategory>(catalogue.callMe), engine::Ref<engine::Prefab>(shopWordTemplate)},
        {engine::Ref<ItemCategory>(catalogue.sentence), engine::Ref<engine::Prefab>(shopWordTemplate)}};
    return screen;
  }
  ShopUI* OpenScreen() {
    ShopUI* screen = MakeScreen();
    // The link must come before the activation: enabling the screen builds it from the shop, and
    // an unlinked screen builds nothing.
    screen->Setup(engine::Ref<ShopController>(shop));
    screen->gameObject()->SetActive(true);
    return screen;
  }

  const UI::ItemCategoryTabContainer* Page(ShopUI* screen, const std::shared_ptr<ItemCategory>& c) {
    return screen->shopTabs().PageOf(c.get());
  }
  // Searches the views of all categories and skips references that no longer point to a live view.
  // Gives null when no view has the title, so callers that go on to use the result need an entry
  // that is in stock or at least listed.
  UI::ShopItemUIBase* View(ShopUI* screen, const std::string& title) {
    for (auto& [category, views] : screen->shopItemUIs())
      for (auto& v : views)
        if (v && v->itemTitleText->text() == title) return v.Get();
    return nullptr;
  }
  // The panel opens at 0, so the number of adds is the number of units bought. With 0 adds Confirm
  // does nothing and the panel stays open.
  void Buy(ShopUI* screen, const std::string& title, int adds) {
    View(screen, title)->OnClickButton->Press();
    for (int i = 0; i < adds; ++i) buyPanel->Add->Press();
    buyPanel->Confirm->Press();
  }

  ShopTransactionBuyPanel* buyPanel = nullptr;
  ShopTransactionInfoDisplayPanel* info = nullptr;
  std::shared_ptr<UI::Widgets::InfoDisplayPanelData> checking =
      std::make_shared<UI::Widgets::InfoDisplayPanelData>("交易中", "请稍候", "", false);
};

TEST_F(ShopUITest, BuyPanelCountsBetweenZeroAndTheStock) {
  // Steps: + Add, - Minus; after each, the label, the count, the warning and Add's state.
  struct Step {
    char press;
    const char* label;
    // Also tells Add's state: the button is disabled exactly while the warning shows.
    bool warning;
  };
  struct Case {
    const char* name;
    int max;
    std::vector<Step> steps;
  };
  // With a stock of 3, the fourth Add leaves the count at 3, raises the warning and disables Add.
  // The first Minus after it only takes the warning away, still at 3, and the next one goes down
  // to 2. With no stock the very first Add already warns.
  const std::vector<Case> cases = {
      {"up to the stock and back",
       3,
       {{'+', "1", false}, {'+', "2", false}, {'+', "3", false}, {'+', "3", true}, {'-', "3", false}, {'-', "2", false}}},
      {"minus at zero stays", 3, {{'-', "0", false}, {'+', "1", false}, {'-', "0", false}, {'-', "0", false}}},
      {"no stock", 0, {{'+', "0", true}, {'-', "0", false}, {'-', "0", false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same panel serves every case, so this call must also undo what the last case left.
    buyPanel->SetupAndDisplay(c.max);
    EXPECT_EQ(buyPanel->itemCountText->text(), "0");
    for (const Step& s : c.steps) {
      (s.press == '+' ? buyPanel->Add : buyPanel->Minus)->Press();
      EXPECT_EQ(buyPanel->itemCountText->text(), s.label) << s.press;
      // The label and the count behind it are compared separately, since Confirm passes on a count
      // and not the label's text.
      EXPECT_EQ(std::to_string(buyPanel->currentItemCount()), s.label);
      EXPECT_EQ(buyPanel->Warning->activeSelf(), s.warning);
      EXPECT_EQ(buyPanel->Add->IsInteractable(), !s.warning);
    }
  }
}

TEST_F(ShopUITest, BuyPanelReopenedAfterTheWarningStartsClean) {
  buyPanel->SetupAndDisplay(1);
  buyPanel->Add->Press();
  // The stock is 1, so the first Add reaches it and this second one raises the warning.
  buyPanel->Add->Press();
  ASSERT_TRUE(buyPanel->Warning->activeSelf());
  buyPanel->Cancel->Press();
  EXPECT_FALSE(buyPanel->gameObject()->activeSelf());
  // Cancel closed the panel with the warning still up, so opening it again has to reset the count,
  // the warning and the Add button.
  buyPanel->SetupAndDisplay(5);
  EXPECT_EQ(buyPanel->itemCountText->text(), "0");
  EXPECT_FALSE(buyPanel->Warning->activeSelf());
  EXPECT_TRUE(buyPanel->Add->IsInteractable());
}

TEST_F(ShopUITest, ConfirmPassesTheCountOnceAndNothingAtZero) {
  std::vector<int> confirmed;
  buyPanel->OnBuyItemAction.AddKeyed(this, [&](int n) { confirmed.push_back(n); });
  buyPanel->SetupAndDisplay(4);
  buyPanel->Confirm->Press();
  // Confirming zero units raises no event and keeps the panel open, so the player can still choose
  // a count.
  EXPECT_TRUE(confirmed.empty());
  EXPECT_TRUE(buyPanel->gameObject()->activeSelf());
  buyPanel->Add->Press();
  buyPanel->Add->Press();
  buyPanel->Confirm->Press();
  // One event carries the whole count; it is not raised once per unit.
  EXPECT_EQ(confirmed, std::vector<int>{2});
}

TEST_F(ShopUITest, RebuildMakesOneTabAndPagePerListedCategoryAndAViewPerEntry) {
  // Each entry is given as item, price and units left: the first costs 5 and has 2 left. The last
  // one belongs to the sentence category.
  InitShop(100, {Stock(kLaoban, 5, 2), Stock(kDaxia, 7, 0), Stock(kGongxi, 9, 1)});
  ShopUI* screen = MakeScreen();
  // The sentence category gets a tab and a page but no template for its views.
  screen->ShopItemUIPrefab->at(1).Item2 = nullptr;
  screen->Setup(engine::Ref<ShopController>(shop));
  // The second round must find the same two tabs and two pages, which shows that opening the
  // screen again replaces them instead of adding more.
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    screen->gameObject()->SetActive(true);
    engine.Step(1.0f / 60.0f);  // earlier tabs and views are destroyed at the end of the frame
    EXPECT_EQ(counter->countText->text(), "100");
    // An assertion that stops the test, because the children are read by index next.
    ASSERT_EQ(tabsParent->childCount(), 2);
    EXPECT_EQ(tabsParent->GetChild(0)->gameObject()->name(), "ShopTab_CallMe");
    EXPECT_EQ(tabsParent->GetChild(1)->gameObject()->name(), "ShopTab_Sentence");
    ASSERT_EQ(pagesParent->childCount(), 2);
    EXPECT_EQ(pagesParent->GetChild(0)->gameObject()->name(), "ShopTabContainer_CallMe");
    const auto* callMePage = Page(screen, catalogue.callMe);
    const auto* sentencePage = Page(screen, catalogue.sentence);
    EXPECT_EQ(screen->shopTabs().Find(catalogue.callMe.get())->tab->CategoryText->text(), "称呼");
    // The first tab is on and its page is the only one shown.
    EXPECT_TRUE(screen->shopTabs().Find(catalogue.callMe.get())->tab->toggle->isOn());
    EXPECT_TRUE(callMePage->gameObject()->activeSelf());
    EXPECT_FALSE(sentencePage->gameObject()->activeSelf());
    // Both call-me entries have a view; the one out of stock is hidden.
    ASSERT_EQ(screen->shopItemUIs().at(catalogue.callMe.get()).size(), 2u);
    EXPECT_EQ(ShownViews(callMePage), std::vector<std::string>{"老板 x2"});
    EXPECT_EQ(View(screen, "老板")->itemValueText->text(), "5");
    EXPECT_FALSE(View(screen, "大侠")->gameObject()->activeSelf());
    // A category without a template has no entry in the map at all, not an empty list, so code
    // that uses at() on it would throw.
    EXPECT_EQ(screen->shopItemUIs().count(catalogue.sentence.get()), 0u);
    EXPECT_EQ(sentencePage->contentRect->childCount(), 0);
    // Switching the screen off lets the next round enable it again, and enabling is what starts
    // the rebuild.
    screen->gameObject()->SetActive(false);
  }
  // Switching tabs swaps the pages.
  screen->gameObject()->SetActive(true);
  // Pressing the second toggle must also hide the first page, so that one page shows at a time.
  screen->shopTabs().Find(catalogue.sentence.get())->tab->toggle->Press();
  EXPECT_FALSE(Page(screen, catalogue.callMe)->gameObject()->activeSelf());
  EXPECT_TRUE(Page(screen, catalogue.sentence)->gameObject()->activeSelf());
}

TEST_F(ShopUITest, UnlinkedScreenDoesNothing) {
  InitShop(10, {Stock(kLaoban, 5, 2)});
  // Setup is left out on purpose: neither enabling the screen nor a direct rebuild may create tabs
  // or write the coin count, even though the shop itself holds stock.
  ShopUI* screen = MakeScreen();
  screen->gameObject()->SetActive(true);
  screen->ReInitShopUI();
  EXPECT_EQ(tabsParent->childCount(), 0);
  EXPECT_EQ(counter->countText->text(), "");
}

// The buy panel names the clicked entry and its price, and totals the count it shows.
TEST_F(ShopUITest, TheBuyPanelNamesTheItemAndTotalsTheCountsPrice) {
  InitShop(100, {Stock(kLaoban, 5, 3), Stock(kDaxia, 7, 2)});
  ShopUI* screen = OpenScreen();
  View(screen, "大侠")->OnClickButton->Press();
  EXPECT_EQ(buyPanel->itemNameText->text(), "大侠");
  EXPECT_EQ(buyPanel->unitPriceText->text(), "7");
  // The total follows the count, not the unit price, so it starts at 0 and reaches 2 x 7 = 14
  // after two adds.
  EXPECT_EQ(buyPanel->totalPriceText->text(), "0");
  buyPanel->Add->Press();
  buyPanel->Add->Press();
  EXPECT_EQ(buyPanel->totalPriceText->text(), "14");
  buyPanel->Add->Press();  // past the stock: the count shown stays 2
  EXPECT_EQ(buyPanel->totalPriceText->text(), "14");
  buyPanel->Cancel->Press();
  View(screen, "老板")->OnClickButton->Press();  // another entry starts again at 0
  EXPECT_EQ(buyPanel->itemNameText->text(), "老板");
  EXPECT_EQ(buyPanel->totalPriceText->text(), "0");
}

TEST_F(ShopUITest, PurchaseRoadFromClickToResult) {
  InitShop(100, {Stock(kLaoban, 5, 3), Stock(kDaxia, 7, 2)});
  ShopUI* screen = OpenScreen();
  screen->InitShopTransactionBuyPanel();  // a second call adds no second handler
  // Kept only to compare with the view found after the rebuild further down.
  UI::ShopItemUIBase* first = View(screen, "老板");

  Buy(screen, "老板", 1);
  EXPECT_FALSE(buyPanel->gameObject()->activeSelf());
  EXPECT_TRUE(info->gameObject()->activeSelf());
  EXPECT_EQ(info->TextTitle->text(), "交易中");
  EXPECT_EQ(first->itemCountText->text(), "x2");  // the stock drops while the check shows
  // One unit at 5 coins: 100 - 5 = 95. A handler added twice would show here and in the number of
  // records.
  EXPECT_EQ(wallet->GetCurrentCoinCount(), 95);
  EXPECT_EQ(shop->GetData()->records.size(), 1u);
  // Gives the checking message time to make way for the result. The purchase itself was already
  // booked at the press.
  engine.RunFor(0.6f);
  EXPECT_EQ(info->TextTitle->text(), "交易成功!");
  EXPECT_EQ(info->TextInfo->text(), "");
  EXPECT_EQ(info->TextOK->text(), "好的");
  info->OKButton->Press();
  EXPECT_FALSE(info->gameObject()->activeSelf());

  // Buying the last units rebuilds without that entry; the old views hear nothing more.
  Buy(screen, "大侠", 2);
  // The views replaced by the rebuild are destroyed at the end of the frame, so they must be gone
  // before the page is read.
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(ShownViews(Page(screen, catalogue.callMe)), std::vector<std::string>{"老板 x2"});
  EXPECT_NE(View(screen, "老板"), first);
  // Two units at 7 coins: 95 - 14 = 81.
  EXPECT_EQ(wallet->GetCurrentCoinCount(), 81);

  // Too few coins: the shop's message under the failure title.
  wallet->CoinChange(-80);
  Buy(screen, "老板", 1);
  engine.RunFor(0.6f);
  EXPECT_EQ(info->TextTitle->text(), "交易失败");
  EXPECT_EQ(info->TextInfo->text(), ShopController::kNotEnoughCoinsMessage);
  // A failed purchase takes nothing from the stock.
  EXPECT_EQ(View(screen, "老板")->itemCountText->text(), "x2");
}

}  // namespace
