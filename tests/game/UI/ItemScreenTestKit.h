/*
 * Supplies the shop and inventory screen tests with containers, templates and a small economy. The
 * constructor creates the objects and components, but the wallet and shop hold no data until
 * InitShop runs. The templates are functions that build a fresh object tree for each instance,
 * with Size and Child giving every part a plain rectangle. ShownViews reads a filled page back as
 * text, so tests can compare it with a list.
 */
#pragma once
// The shop and inventory screens on the test canvas: a small economy (three words in two
// categories), the tab, page and word-view templates, and the containers the screens fill.
#include <memory>
#include <string>
#include <vector>

#include "GameUITestKit.h"
#include "UI/Inventory/InventoryItemUIBase.h"
#include "UI/Item/ItemCategoryTab.h"
#include "UI/Shop/ShopItemUIBase.h"
#include "UI/Widgets/ResourceCountPanel.h"
#include "engine/core/Prefab.h"
#include "engine/ui/ToggleGroup.h"
#include "game/Common/Shop/EconomyTestScene.h"

namespace uitest {

// The raw pointers refer to scene objects, while the templates, catalogue and channels belong to
// the fixture. The member initialisers run before the constructor's body.
class ItemScreenTest : public GameUITest {
 protected:
  using Prefab = engine::Prefab;

  ItemScreenTest() {
    tabsParent = Element("Tabs", {0, 1700}, {1080, 100});
    // The toggle group sits on the object that the screens use as the parent of their tabs.
    tabsParent->gameObject()->AddComponent<engine::ToggleGroup>();
    pagesParent = Element("Pages", {0, 0}, {1080, 1600});
    counterRoot = Element("Gold", {0, 1850}, {300, 50});
    counter = counterRoot->gameObject()->AddComponent<ResourceCountPanel>();
    counter->countText = engine::Ref<engine::Label>(LabelAt("Count", counterRoot));
    player = scene().CreateGameObject("PlayerController");
    wallet = player->AddComponent<economy_test::CurrencyController>();
    shop = player->AddComponent<economy_test::ShopController>();
  }

  // A tab: a toggle (its graphic a child image) and a caption.
  std::shared_ptr<Prefab> tabTemplate = std::make_shared<Prefab>(
      "Tab",
      [](engine::GameObject& root) {
        // The templates ask for a RectTransform on their root, which the cast in Size depends on.
        // A template without it would make that cast invalid.
        Size(root, {200, 100});
        root.AddComponent<engine::Image>();
        auto* tab = root.AddComponent<UI::ItemCategoryTab>();
        tab->toggle = engine::Ref<engine::Toggle>(root.AddComponent<engine::Toggle>());
        tab->CategoryText = engine::Ref<engine::Label>(Child(root, "Caption")->AddComponent<engine::Label>());
      },
      Prefab::RootOn<engine::RectTransform>{});
  // A page: its content area is a child.
  std::shared_ptr<Prefab> pageTemplate = std::make_shared<Prefab>(
      "Page",
      [](engine::GameObject& root) {
        Size(root, {1080, 1600});
        auto* page = root.AddComponent<UI::ItemCategoryTabContainer>();
        // Views go under this child, not under the page's root, and ShownViews searches the same
        // place.
        page->contentRect = engine::Ref<engine::RectTransform>(
            static_cast<engine::RectTransform*>(Child(root, "Content")->transform()));
      },
      Prefab::RootOn<engine::RectTransform>{});
  // The shop's word view: count, title and price labels, a button.
  std::shared_ptr<Prefab> shopWordTemplate = std::make_shared<Prefab>(
      "ShopWord",
      [](engine::GameObject& root) {
        Size(root, {200, 200});
        root.AddComponent<engine::Image>();
        // The view type differs from the inventory's: it has a price label, but no frame and no
        // equipped effect.
        auto* view = root.AddComponent<UI::ShopItemUI_Word>();
        view->OnClickButton = engine::Ref<engine::Button>(root.AddComponent<engine::Button>());
        view->itemCountText = engine::Ref<engine::Label>(Child(root, "Count")->AddComponent<engine::Label>());
        view->itemTitleText = engine::Ref<engine::Label>(Child(root, "Title")->AddComponent<engine::Label>());
        view->itemValueText = engine::Ref<engine::Label>(Child(root, "Value")->AddComponent<engine::Label>());
      },
      Prefab::RootOn<engine::RectTransform>{});
  // The inventory's word view: a frame (half-transparent red), labels, a button, the effect.
  std::shared_ptr<Prefab> inventoryWordTemplate = std::make_shared<Prefab>(
      "InventoryWord",
      [](engine::GameObject& root) {
        Size(root, {200, 200});
        auto* frame = root.AddComponent<engine::Image>();
        // Red at alpha 0.5 matches neither state a view can show (0.8 or 1.0), so a test can see
        // that the alpha was replaced and the colour kept.
        frame->SetColor(engine::Color(1.0f, 0.0f, 0.0f, 0.5f));
        auto* view = root.AddComponent<UI::Inventory::InventoryItemUI_Word>();
        view->Frame = engine::Ref<engine::Image>(frame);
        view->OnClickButton = engine::Ref<engine::Button>(root.AddComponent<engine::Button>());
        view->itemCountText = engine::Ref<engine::Label>(Child(root, "Count")->AddComponent<engine::Label>());
        view->itemTitleText = engine::Ref<engine::Label>(Child(root, "Title")->AddComponent<engine::Label>());
        engine::GameObject* effect = Child(root, "Equipped");
        // The effect starts switched off, so finding it active proves that the view turned it on
        // for an equipped entry.
        effect->SetActive(false);
        view->IsEquippedEffect = engine::Ref<engine::GameObject>(effect);
      },
      Prefab::RootOn<engine::RectTransform>{});

  static void Size(engine::GameObject& go, engine::Vector2 size) {
    auto* rt = static_cast<engine::RectTransform*>(go.transform());
    // With both anchors on the same point, the size delta is the size itself: {200, 100} gives 200
    // by 100 whatever the parent measures. Stretched anchors would add the parent's size to it.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta(size);
  }
  // Creates the child with a RectTransform so that Size can be applied, at 200 by 50. A caller
  // that needs another size calls Size again.
  static engine::GameObject* Child(engine::GameObject& parent, const char* name) {
    engine::GameObject* go = parent.scene()->CreateGameObject<engine::RectTransform>(name, parent.transform());
    Size(*go, {200, 50});
    return go;
  }

  void InitShop(int coins, std::vector<std::shared_ptr<economy_test::ShopItemData>> stock) {
    // The wallet is filled before the shop, which receives a reference to it. Both amounts of the
    // currency data start at the same number of coins.
    wallet->Init(std::make_shared<economy_test::CurrencyData>(coins, coins), engine::Ref<IntEventChannelSO>(coinChange),
                 engine::Ref<IntEventChannelSO>(coinUpdate));
    // The stock is moved into the shop data and the record list starts empty. The shop uses the
    // same catalogue database that the inventory tests pass on, so both sides know the same items.
    shop->Init(std::make_shared<economy_test::ShopData>(
                   std::move(stock), std::vector<std::shared_ptr<Common::Shop::ShopTransactionRecord>>{}, 1),
               engine::Ref<economy_test::CurrencyController>(wallet),
               engine::Ref<economy_test::ItemDatabaseSO>(catalogue.database));
  }

  // The active item views under a page, in order, as "title count".
  static std::vector<std::string> ShownViews(const UI::ItemCategoryTabContainer* page) {
    std::vector<std::string> out;
    // A missing page gives an empty list, so a comparison fails with a readable difference instead
    // of a crash.
    if (!page) return out;
    // The search goes through the shared base type, so it finds shop and inventory views alike. An
    // entry owned zero times reads "老板 x0".
    for (auto* view : page->contentRect->gameObject()->GetComponentsInChildren<UI::ItemUIBase>())
      out.push_back(view->itemTitleText->text() + " " + view->itemCountText->text());
    return out;
  }

  economy_test::TestCatalogue catalogue;
  // Two separate channels are passed to the wallet in this order, change first and update second.
  // They have the same type, so swapping them would still compile.
  std::shared_ptr<IntEventChannelSO> coinChange = std::make_shared<IntEventChannelSO>("CoinChangeChannel");
  std::shared_ptr<IntEventChannelSO> coinUpdate = std::make_shared<IntEventChannelSO>("CoinUpdatedChannel");
  engine::RectTransform* tabsParent = nullptr;
  engine::RectTransform* pagesParent = nullptr;
  engine::RectTransform* counterRoot = nullptr;
  ResourceCountPanel* counter = nullptr;
  engine::GameObject* player = nullptr;
  economy_test::CurrencyController* wallet = nullptr;
  economy_test::ShopController* shop = nullptr;
};

}  // namespace uitest
