// The main scene's player section: the player object (wallet, shop, inventory, knock phrase),
// the shop and inventory screens with the buttons that open them, two paid text entries that
// add the player's own words, the safety-policy panel, and the player-data manager with the
// authored defaults.
#include "scenes/main/MainSections.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "Common/Item/ScriptableObjects/ItemDatabaseSO.h"
#include "Common/Shop/MonoBehaviors/ShopController.h"
#include "Objects/Items/EconomyContent.h"
#include "Player/MyPlayerController.h"
#include "Player/PlayerData/MyInventoryController.h"
#include "UI/Inventory/InventoryUI.h"
#include "UI/Item/ItemCategoryTab.h"
#include "UI/Shop/ShopUI.h"
#include "UI/UserTextInputPanel.h"
#include "UI/Widgets/InfoDisplayPanelData.h"
#include "engine/core/Prefab.h"
#include "engine/storage/Resources.h"
#include "engine/ui/FloatingTextTemplate.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "scenes/MainChannels.h"

namespace scenes::main {
namespace {

using Common::Item::ScriptableObjects::ItemCategory;
using Common::Item::ScriptableObjects::ItemDatabaseSO;

// The screens: a close button and the coin counter at the top, the tab bar below them, the
// pages below the tabs; item views in a grid of three columns.
constexpr Vector2 kCloseButtonSize{160.0f, 120.0f};
// Measured from the top right corner, so negative values move the button inwards: 40 pixels left
// and 40 down.
constexpr Vector2 kCloseButtonCorner{-40.0f, -40.0f};
constexpr Vector2 kScreenCounterCorner{40.0f, -40.0f};
constexpr Vector2 kTabBarSize{1000.0f, 120.0f};
// Counted down from the top edge. The close button covers 40 to 160, the tabs 200 to 320 and the
// pages 360 to 1560, which leaves 40 pixels between the bands. Changing one height means moving
// the bands below it.
constexpr Vector2 kTabBarOffset{0.0f, -200.0f};
// Four tabs fill 4 * 240 + 3 * 10 = 990 of the bar's 1000 pixels, so a fifth category needs
// narrower tabs.
constexpr Vector2 kTabSize{240.0f, 120.0f};
constexpr float kTabSpacing = 10.0f;
constexpr Vector2 kPagesSize{1000.0f, 1200.0f};
constexpr Vector2 kPagesOffset{0.0f, -360.0f};
// Three columns take 3 * 300 + 2 * 20 = 940 pixels, which fits the pages' width of 1000. Check
// this sum when changing the cell, the spacing or the column count.
constexpr Vector2 kItemCell{300.0f, 200.0f};
constexpr Vector2 kItemSpacing{20.0f, 20.0f};
constexpr int kItemColumns = 3;
constexpr Color kTabColor{0.3f, 0.3f, 0.35f, 1.0f};
constexpr Color kTabOnColor{0.95f, 0.75f, 0.2f, 1.0f};
constexpr Color kItemColor{0.95f, 0.92f, 0.85f, 1.0f};
constexpr Color kItemTextColor{0.15f, 0.1f, 0.05f, 1.0f};
constexpr int kItemFontSize = 44;
// The buy panel and the shop's message panel, in the middle of the screen.
constexpr Vector2 kBuyPanelSize{700.0f, 500.0f};
// Offsets from the panel's lower left corner. Minus spans 30 to 180 and Add 520 to 670 across the
// 700 wide panel, so the margins match and the count, 200 wide, fits between them at 250 to 450.
// Confirm and Cancel sit below at 30 to 330 and 370 to 670.
constexpr Vector2 kBuyMinusCorner{30.0f, 200.0f};
constexpr Vector2 kBuyAddCorner{520.0f, 200.0f};
constexpr Vector2 kBuyStepSize{150.0f, 120.0f};
constexpr Vector2 kBuyConfirmCorner{30.0f, 40.0f};
constexpr Vector2 kBuyCancelCorner{370.0f, 40.0f};
constexpr Vector2 kBuyWideSize{300.0f, 120.0f};
constexpr Vector2 kMessageSize{700.0f, 400.0f};
// Centres the button: 200 + 300 + 200 = 700, the panel's width.
constexpr Vector2 kMessageOkCorner{200.0f, 30.0f};
constexpr Vector2 kMessageOkSize{300.0f, 100.0f};
// The safety-policy panel: its text and the button that opens the game.
constexpr Vector2 kPolicyButtonSize{400.0f, 160.0f};
constexpr Vector2 kPolicyButtonOffset{0.0f, 300.0f};
constexpr const char* kPolicyText =
    "欢迎来到游戏！\n我们只在本机保存你的游戏进度，\n不收集任何个人信息。\n点击“同意”开始游戏。";
// The knock phrase rises from above the character.
constexpr Vector2 kPhraseAnchorOffset{0.0f, 380.0f};
constexpr int kPhraseFontSize = 64;
constexpr Color kPhraseColor{1.0f, 0.85f, 0.3f, 1.0f};
// The player's own words cost this many coins each.
constexpr int kOwnWordCost = 10;

// Category asset name of the pictures in the catalogue (content/Items/ItemDatabase.json).
constexpr const char* kFaceMaskCategory = "FaceMask";

// The templates both screens build their tabs, pages and views from.
struct ItemScreenTemplates {
  engine::Ref<engine::Prefab> tab;
  engine::Ref<engine::Prefab> page;
  engine::Ref<engine::Prefab> shopWord;
  engine::Ref<engine::Prefab> shopPicture;
  // The inventory has a single view template, used for pictures as well as words.
  engine::Ref<engine::Prefab> inventoryWord;
};

// An item view's labels: title at the top, count at the bottom left (and price at the bottom
// right for the shop).
template <class View>
View* ItemViewOn(engine::GameObject& root) {
  // Puts the parts common to shop and inventory views on the root and returns the view, so the
  // caller can add what its own type needs. View must have OnClickButton, itemTitleText and
  // itemCountText. The button sits on the root, which makes the whole cell clickable.
  engine::Scene& scene = *root.scene();
  auto* frame = root.AddComponent<engine::Image>();
  frame->SetColor(kItemColor);
  auto* view = root.AddComponent<View>();
  view->OnClickButton = engine::Ref<engine::Button>(root.AddComponent<engine::Button>());
  engine::Label* title = TextOn(scene, Placed(scene, "Title", root.transform(), {0.5f, 1}, {280, 100}, {0, -10}), "Text", "", kItemFontSize);
  title->SetColor(kItemTextColor);
  view->itemTitleText = engine::Ref<engine::Label>(title);
  // In a 300 wide cell the count takes 10 to 150 from the left and the shop's price 150 to 290, so
  // the two meet without overlapping. Widening one means narrowing the other.
  engine::Label* count = TextOn(scene, Placed(scene, "Count", root.transform(), {0, 0}, {140, 70}, {10, 10}), "Text", "", kItemFontSize);
  count->SetColor(kItemTextColor);
  view->itemCountText = engine::Ref<engine::Label>(count);
  return view;
}

// Makes the prefabs once, before the screens, and keeps each alive through Own. The build
// functions capture nothing and use just the root they are given and constants, so they can run
// long after this function has returned.
ItemScreenTemplates BuildItemTemplates(MainSceneParts& parts) {
  ItemScreenTemplates t;
  t.tab = parts.Own(kit::UITemplate("CategoryTab", kTabSize, [](engine::GameObject& root) {
    auto* image = root.AddComponent<engine::Image>();
    image->SetColor(kTabColor);
    auto* tab = root.AddComponent<UI::ItemCategoryTab>();
    auto* toggle = root.AddComponent<engine::Toggle>();
    engine::Scene& scene = *root.scene();
    auto* mark = Stretched(scene, "On", root.transform())->gameObject()->AddComponent<engine::Image>();
    mark->SetColor(kTabOnColor);
    // The coloured mark is the part the toggle shows for the selected tab. The caption is made
    // after the mark so that it is not hidden behind it.
    toggle->graphic = engine::Ref<engine::Graphic>(mark);
    tab->toggle = engine::Ref<engine::Toggle>(toggle);
    tab->CategoryText = engine::Ref<engine::Label>(TextOn(scene, root.transform(), "Caption", "", kItemFontSize));
  }));
  t.page = parts.Own(kit::UITemplate("CategoryPage", {0, 0}, [](engine::GameObject& root) {
    auto* rt = static_cast<engine::RectTransform*>(root.transform());
    // With the anchors at opposite corners the size delta is added to the parent's size, so {0, 0}
    // means exactly as large as the parent. That is why the template's own size can also be {0,
    // 0}.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});  // covers the pages' area, whatever its pivot
    auto* page = root.AddComponent<UI::ItemCategoryTabContainer>();
    // The grid sits on a child, not on the page root, and the page component gets that child as
    // the place for its item views.
    engine::RectTransform* content = Stretched(*root.scene(), "Content", root.transform());
    auto* grid = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = kItemCell;
    grid->spacing = kItemSpacing;
    // The column count is fixed and the rows grow downwards: with three columns, a seventh item
    // starts the third row.
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = kItemColumns;
    page->contentRect = engine::Ref<engine::RectTransform>(content);
  }));
  t.shopWord = parts.Own(kit::UITemplate("ShopWordView", kItemCell, [](engine::GameObject& root) {
    auto* view = ItemViewOn<UI::ShopItemUI_Word>(root);
    engine::Scene& scene = *root.scene();
    // The price is added here and not in ItemViewOn, because the inventory view uses that helper
    // too and has no price.
    auto* price = TextOn(scene, Placed(scene, "Price", root.transform(), {1, 0}, {140, 70}, {-10, 10}), "Text", "", kItemFontSize);
    price->SetColor(kItemTextColor);
    view->itemValueText = engine::Ref<engine::Label>(price);
  }));
  t.shopPicture = parts.Own(kit::UITemplate("ShopPictureView", kItemCell, [](engine::GameObject& root) {
    auto* view = ItemViewOn<UI::ShopItemUI_Sprite>(root);
    engine::Scene& scene = *root.scene();
    auto* price = TextOn(scene, Placed(scene, "Price", root.transform(), {1, 0}, {140, 70}, {-10, 10}), "Text", "", kItemFontSize);
    price->SetColor(kItemTextColor);
    view->itemValueText = engine::Ref<engine::Label>(price);
    // The image starts without a sprite; the view gets it through its sprite field, to show the
    // item's picture in it.
    auto* picture = Placed(scene, "Picture", root.transform(), {0.5f, 0.5f}, {100, 100}, {0, 0})->gameObject()->AddComponent<engine::Image>();
    view->sprite = engine::Ref<engine::Image>(picture);
  }));
  t.inventoryWord = parts.Own(kit::UITemplate("InventoryWordView", kItemCell, [](engine::GameObject& root) {
    auto* view = ItemViewOn<UI::Inventory::InventoryItemUI_Word>(root);
    // Picks up the background image that ItemViewOn put on the root. If that helper stopped adding
    // it, this lookup would find nothing and Frame would be empty.
    view->Frame = engine::Ref<engine::Image>(root.GetComponent<engine::Image>());
    engine::Scene& scene = *root.scene();
    // A small marker in the top right corner, given to the view as a whole object so that it can
    // be switched on and off.
    engine::RectTransform* effect = Placed(scene, "Equipped", root.transform(), {1, 1}, {60, 60}, {-10, -10});
    effect->gameObject()->AddComponent<engine::Image>()->SetColor(kTabOnColor);
    view->IsEquippedEffect = engine::Ref<engine::GameObject>(effect->gameObject());
  }));
  return t;
}

// The frame shared by both screens: full screen, hidden, with a close button, a coin counter,
// the tab bar (carrying the toggle group) and the pages' area.
struct ScreenFrame {
  // Plain pointers to objects the scene holds. The struct just carries them from BuildScreenFrame
  // to the screen builder, which wraps them in Refs before it returns.
  engine::RectTransform* root = nullptr;
  ResourceCountPanel* counter = nullptr;
  engine::RectTransform* tabs = nullptr;
  engine::RectTransform* pages = nullptr;
};

// Returns the frame still active. Each screen builder first adds its own component and connects
// the parts, then hides the root as its last step; a new screen built on this frame has to do the
// same.
ScreenFrame BuildScreenFrame(MainSceneParts& parts, const char* name) {
  engine::Scene& scene = parts.scene;
  ScreenFrame f;
  f.root = Stretched(scene, name, parts.canvas->transform());
  f.root->gameObject()->AddComponent<engine::Image>()->SetColor(kPanelColor);
  engine::RectTransform* close = Placed(scene, "CloseButton", f.root, {1, 1}, kCloseButtonSize, kCloseButtonCorner);
  ButtonWithText(scene, close, kIdleButtonColor, "关闭")
      ->onClick.AddPersistentListener([screen = engine::Ref<engine::GameObject>(f.root->gameObject())] {
        if (screen) screen->SetActive(false);
      });
  engine::RectTransform* counter = Placed(scene, "CoinCount", f.root, {0, 1}, kCoinCounterSize, kScreenCounterCorner);
  // Each screen has a counter of its own, separate from the in-game one. The screen builder passes
  // it on as goldCountPanel; until it is updated it reads "0".
  f.counter = counter->gameObject()->AddComponent<ResourceCountPanel>();
  f.counter->countText = TextOn(scene, counter, "Count", "0", kButtonFontSize);
  f.tabs = Placed(scene, "Tabs", f.root, {0.5f, 1}, kTabBarSize, kTabBarOffset);
  // The group is what lets one tab exclude the others. The tab template does not set a group on
  // its toggle, so the bar has to carry one for the tabs created under it.
  f.tabs->gameObject()->AddComponent<engine::ToggleGroup>();
  auto* row = f.tabs->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = kTabSpacing;
  // Tabs keep their own size and are not stretched to fill the bar when there are few categories.
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  f.pages = Placed(scene, "Pages", f.root, {0.5f, 1}, kPagesSize, kPagesOffset);
  return f;
}

// A message panel: title, text and an OK button (hidden until used).
template <class Panel>
Panel* BuildMessagePanel(MainSceneParts& parts, engine::Transform* parent, const char* name) {
  // Works for a Panel type that has TextTitle, TextInfo, OKButton and TextOK. Title and text start
  // empty and are filled when the panel is used.
  engine::Scene& scene = parts.scene;
  engine::RectTransform* root = Placed(scene, name, parent, {0.5f, 0.5f}, kMessageSize, {0, 0});
  root->gameObject()->AddComponent<engine::Image>()->SetColor(kPanelColor);
  auto* panel = root->gameObject()->AddComponent<Panel>();
  panel->TextTitle = TextOn(scene, Placed(scene, "Title", root, {0.5f, 1}, {660, 100}, {0, -20}), "Text", "", kButtonFontSize);
  panel->TextInfo = TextOn(scene, Placed(scene, "Info", root, {0.5f, 0.5f}, {660, 120}, {0, 10}), "Text", "", kItemFontSize);
  engine::RectTransform* ok = Placed(scene, "OKButton", root, {0, 0}, kMessageOkSize, kMessageOkCorner);
  // Puts the pivot in the lower left corner, so the offset of 200 gives the button's left edge and
  // the button ends up centred.
  ok->SetPivot({0, 0});
  panel->OKButton = engine::Ref<engine::Button>(ButtonWithText(scene, ok, kKnockButtonColor, "好的"));
  // Finds the label that ButtonWithText made inside the button, so it has to come after that call.
  // It lets the panel change the caption from its default.
  panel->TextOK = engine::Ref<engine::Label>(ok->gameObject()->GetComponentInChildren<engine::Label>());
  root->gameObject()->SetActive(false);
  return panel;
}

// Builds the panel where the player chooses how many to buy. It makes the buttons and hands them
// to the panel component; no listener is added here, so what a click does is up to that component.
ShopTransactionBuyPanel* BuildBuyPanel(MainSceneParts& parts, engine::Transform* parent) {
  engine::Scene& scene = parts.scene;
  engine::RectTransform* root = Placed(scene, "BuyPanel", parent, {0.5f, 0.5f}, kBuyPanelSize, {0, 0});
  root->gameObject()->AddComponent<engine::Image>()->SetColor(kPanelColor);
  auto* panel = root->gameObject()->AddComponent<ShopTransactionBuyPanel>();
  // Captures by reference, which is fine because it is called just inside this function. It
  // returns a Ref ready to be stored in the panel.
  auto button = [&](const char* name, Vector2 corner, Vector2 size, const char* text) {
    engine::RectTransform* rt = Placed(scene, name, root, {0, 0}, size, corner);
    return engine::Ref<engine::Button>(ButtonWithText(scene, rt, kIdleButtonColor, text));
  };
  panel->Minus = button("Minus", kBuyMinusCorner, kBuyStepSize, "-");
  panel->Add = button("Add", kBuyAddCorner, kBuyStepSize, "+");
  panel->Confirm = button("Confirm", kBuyConfirmCorner, kBuyWideSize, "购买");
  panel->Cancel = button("Cancel", kBuyCancelCorner, kBuyWideSize, "取消");
  panel->itemCountText = TextOn(scene, Placed(scene, "Count", root, {0.5f, 0}, {200, 120}, {0, 200}), "Text", "0", kButtonFontSize);
  engine::RectTransform* warning = Placed(scene, "Warning", root, {0.5f, 1}, {660, 80}, {0, -20});
  TextOn(scene, warning, "Text", "已达到库存上限", kItemFontSize);
  // The whole object is handed over, not just its label, so the panel can show or hide the
  // stock-limit message in one step. Its text is fixed and need not be set.
  panel->Warning = engine::Ref<engine::GameObject>(warning->gameObject());
  root->gameObject()->SetActive(false);
  return panel;
}

// Puts the shop together from the shared frame, the templates and the catalogue. The buy and
// message panels are children of the screen, so hiding the shop hides them with it. The catalogue
// is just read, to choose a view template for each category.
UI::ShopUI* BuildShopScreen(MainSceneParts& parts, const ItemScreenTemplates& t, const ItemDatabaseSO& catalogue) {
  ScreenFrame f = BuildScreenFrame(parts, "ShopUI");
  auto* shop = f.root->gameObject()->AddComponent<UI::ShopUI>();
  shop->goldCountPanel = engine::Ref<ResourceCountPanel>(f.counter);
  shop->tabsParent = engine::Ref<engine::RectTransform>(f.tabs);
  shop->tabScrollRectItemsParent = engine::Ref<engine::RectTransform>(f.pages);
  shop->prefabNewTab = t.tab;
  shop->prefabTabDataContainer = t.page;
  // Creates the list that the loop below fills; push_back goes through the arrow and needs it to
  // exist.
  shop->ShopItemUIPrefab.emplace();
  // One entry for each category. The choice goes by asset name: "FaceMask" gets the picture view,
  // and any other name, a new category included, falls back to the word view. Renaming the asset
  // without changing kFaceMaskCategory would turn its pictures into word views.
  for (const auto& category : catalogue.ItemCategories)
    shop->ShopItemUIPrefab->push_back({category, category->name() == kFaceMaskCategory ? t.shopPicture : t.shopWord});
  shop->shopTransactionBuyPanel = engine::Ref<ShopTransactionBuyPanel>(BuildBuyPanel(parts, f.root));
  shop->InfoDisplayPanel =
      engine::Ref<ShopTransactionInfoDisplayPanel>(BuildMessagePanel<ShopTransactionInfoDisplayPanel>(parts, f.root, "Message"));
  // The notice for a purchase being confirmed. It is made once and reused, and Own keeps it alive
  // for as long as the shop refers to it.
  shop->CheckingDisplayData = parts.Own(std::make_shared<UI::Widgets::InfoDisplayPanelData>("交易中", "正在确认交易...", "", false));
  f.root->gameObject()->SetActive(false);
  return shop;
}

// Mirrors the shop screen but has no buy or message panel. It is filled from the same catalogue,
// so both screens know the same categories.
UI::Inventory::InventoryUI* BuildInventoryScreen(MainSceneParts& parts, const ItemScreenTemplates& t,
                                                 const ItemDatabaseSO& catalogue) {
  ScreenFrame f = BuildScreenFrame(parts, "InventoryUI");
  auto* inventory = f.root->gameObject()->AddComponent<UI::Inventory::InventoryUI>();
  inventory->goldCountPanel = engine::Ref<ResourceCountPanel>(f.counter);
  inventory->tabsParent = engine::Ref<engine::RectTransform>(f.tabs);
  inventory->tabScrollRectItemsParent = engine::Ref<engine::RectTransform>(f.pages);
  inventory->prefabNewTab = t.tab;
  inventory->ItemUIPrefab.emplace();
  for (const auto& category : catalogue.ItemCategories) {
    // Unlike the shop, which takes one page template for all, the inventory looks up a page by
    // category, so the same template is entered once for each.
    inventory->prefabTabDataContainer.push_back({category, t.page});
    // All categories get the word view here, FaceMask too, so a picture item appears by its title.
    inventory->ItemUIPrefab->push_back({category, t.inventoryWord});
  }
  f.root->gameObject()->SetActive(false);
  return inventory;
}


// Covers the full canvas with the policy text and the agree button. It is returned active, unlike
// the shop and inventory screens, and handed to the UI control by the caller.
engine::GameObject* BuildSafetyPolicy(MainSceneParts& parts) {
  engine::Scene& scene = parts.scene;
  engine::RectTransform* root = Stretched(scene, "SafetyPolicy", parts.canvas->transform());
  root->gameObject()->AddComponent<engine::Image>()->SetColor(kPanelColor);
  TextOn(scene, Placed(scene, "Text", root, {0.5f, 0.5f}, {900, 600}, {0, 200}), "Text", kPolicyText, kItemFontSize);
  ButtonWithText(scene, Placed(scene, "AgreeButton", root, {0.5f, 0}, kPolicyButtonSize, kPolicyButtonOffset),
                 kKnockButtonColor, "同意");
  return root->gameObject();
}

// A paid text entry for an own word: a dialog of its own (its accepted text goes to add, not to
// the knocker's name) opened by an in-game button.
GetUserTextInputDialog* BuildOwnWordEntry(MainSceneParts& parts, const char* name, int slot, const char* caption,
                                          const char* title, const char* hint,
                                          std::function<void(std::string)> add) {
  // The shared builder sends accepted text to the knocker's name. The lines below replace that
  // channel with one of this dialog's own, so a new word does not rename the knocker.
  GetUserTextInputDialog* dialog = BuildTextEntryDialog(parts, parts.canvas->transform());
  dialog->gameObject()->SetName(name);
  // Named after the dialog, for example "NewCallMeDialogChannel". With one channel for each entry,
  // a form of address cannot end up among the sentences. Own keeps it alive after the local
  // variable is gone.
  auto accepted = parts.Own(std::make_shared<StringEventChannelSO>(std::string(name) + "Channel"));
  // The dialog serves as the key of this listener, which ties the registration to it. add is moved
  // from here and must not be used afterwards.
  accepted->OnEventRaised.AddKeyed(dialog, std::move(add));
  dialog->TextInputValidEvent = accepted;
  // Paying goes through the coin channel, the one shared way for coin changes, so the dialog needs
  // no link to the wallet.
  dialog->userTextInputPanel->PayOffCostEvent = engine::Ref<IntEventChannelSO>(MainChannels::Get().CoinChangeChannel);
  // Shared by all openings of this dialog: the listener keeps the pointer and passes the same
  // title, hint and cost of 10 each time.
  auto setup = std::make_shared<UserTextInputPanelSetupData>(title, hint, "", "", true, kOwnWordCost);
  // The slot gives the height: slot 2 lies at 160 + 2 * 170 = 500 and slot 3 at 670.
  SideButton(parts, (std::string(name) + "Button").c_str(), slot, caption)
      ->onClick.AddPersistentListener([d = engine::Ref<GetUserTextInputDialog>(dialog), setup] {
        if (d) d->Show(setup);
      });
  // Recorded so that code with access to the parts can reach these dialogs, for instance to set
  // their validator.
  parts.ownWordDialogs.push_back(dialog);
  return dialog;
}

}  // namespace

// Needs canvas, inGameUI, uiControl and textSpawner from the UI root section. The order inside
// matters too: the player comes first because the own words and the data manager use it, and the
// templates come before the screens that store them.
void BuildPlayerSection(MainSceneParts& parts) {
  engine::Scene& scene = parts.scene;
  MainChannels& channels = MainChannels::Get();
  // The catalogue has to load: it is dereferenced straight away for the player and again for both
  // screens, with no check for a missing asset.
  const engine::Ref<ItemDatabaseSO> catalogue = engine::Resources::Load<ItemDatabaseSO>(Objects::Items::EconomyContent::kItemDatabasePath);

  // The player object: wallet, shop, inventory and the knock phrase.
  Player::MyPlayerController* player = kit::BuildPlayer(scene, *catalogue);
  Player::PlayerData::MyInventoryController* inventory = player->inventory.Get();
  // The player hears of a knock through this channel, so the knocker and the player do not need to
  // know each other.
  player->OnKnockedGroundEvent = engine::Ref<VoidEventChannelSO>(channels.KnockedGroundChannel);
  auto phrase = std::make_shared<engine::FloatingTextTemplate>("KnockPhrase");
  phrase->fontSize = kPhraseFontSize;
  phrase->defaultColor = kPhraseColor;
  // The template is shared by all phrases and holds just the font size and colour; Own keeps it
  // alive for the player.
  player->textPrefab = parts.Own(phrase);
  // An empty 10 x 10 rect that serves as a position, 380 pixels above the middle of the in-game
  // UI. It has the same parent as the phrases, so both use the same coordinates.
  player->textSpawnPos = Placed(scene, "PhraseAnchor", parts.inGameUI, {0.5f, 0.5f}, {10, 10}, kPhraseAnchorOffset);
  player->textSpawnParentRect = parts.inGameUI;
  player->textSpawner = engine::Ref<TextSpawnerUtil>(parts.textSpawner);

  // The screens, opened from the in-game UI.
  const ItemScreenTemplates templates = BuildItemTemplates(parts);
  // Both screens copy the Refs they need out of templates, so the local struct may go when this
  // function ends.
  UI::ShopUI* shopScreen = BuildShopScreen(parts, templates, *catalogue);
  UI::Inventory::InventoryUI* inventoryScreen = BuildInventoryScreen(parts, templates, *catalogue);
  // Opening means activating the hidden screen; the Ref is checked first in case it has been
  // destroyed.
  SideButton(parts, "ShopButton", 0, "商店")
      ->onClick.AddPersistentListener([s = engine::Ref<engine::GameObject>(shopScreen->gameObject())] {
        if (s) s->SetActive(true);
      });
  SideButton(parts, "InventoryButton", 1, "背包")
      ->onClick.AddPersistentListener([s = engine::Ref<engine::GameObject>(inventoryScreen->gameObject())] {
        if (s) s->SetActive(true);
      });
  // The UI control gets both screens here, so it can reach them without searching the scene.
  parts.uiControl->shopUI = engine::Ref<UI::ShopUI>(shopScreen);
  parts.uiControl->inventoryUI = engine::Ref<UI::Inventory::InventoryUI>(inventoryScreen);

  // Own words: a form of address and a sentence, each a paid entry.
  const engine::Ref<Player::PlayerData::MyInventoryController> words(inventory);
  // words is captured by value, so the listener has its own Ref and tests it when a text arrives.
  // If the inventory is gone by then, the text is dropped.
  BuildOwnWordEntry(parts, "NewCallMeDialog", 2, "新称呼", "自定义称呼", "输入一个新的称呼", [words](std::string text) {
    if (words) words->AddNewCustomStringCallMe(std::move(text));
  });
  // The same pattern as the form of address, but the text goes to the sentences and the button to
  // slot 3.
  BuildOwnWordEntry(parts, "NewSentenceDialog", 3, "新祝福", "自定义祝福语", "输入一句新的祝福语", [words](std::string text) {
    if (words) words->AddNewCustomStringSentence(std::move(text));
  });

  // The start-up panel over everything else.
  parts.uiControl->SafetyPolicy = engine::Ref<engine::GameObject>(BuildSafetyPolicy(parts));
  // The channel through which the UI control learns that the player's data is ready.
  parts.uiControl->UserDataInitCompleteEvent = engine::Ref<VoidEventChannelSO>(channels.PlayerDataReadyChannel);

  // The player-data manager with the authored defaults.
  auto* manager = kit::BuildPlayerDataManager(scene, player, catalogue);
  // Kept in the parts so that later sections can reach the saved data. The manager is built last
  // because it takes the finished player and the catalogue.
  parts.playerData = manager;
}

}  // namespace scenes::main
