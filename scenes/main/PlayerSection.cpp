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

// The screens (full-screen pages with the kit's header): the tab bar at the top of the page's
// body, the pages under it; item cards in a grid of three columns.
constexpr float kTabBarHeight = 110.0f;
constexpr float kPagesTop = kTabBarHeight + 30.0f;  // from the body's top
constexpr Vector2 kTabSize{235.0f, 100.0f};
constexpr float kTabSpacing = 20.0f;
constexpr Vector2 kItemCell{310.0f, 260.0f};
constexpr Vector2 kItemSpacing{35.0f, 30.0f};
constexpr int kItemColumns = 3;
constexpr Color kTabColor{0.8f, 0.7f, 0.58f, 1.0f};
constexpr Color kTabOnColor{0.97f, 0.55f, 0.16f, 1.0f};
constexpr Color kCardColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kPricePlateColor{1.0f, 0.92f, 0.66f, 1.0f};
constexpr Color kEquippedColor{0.3f, 0.7f, 0.38f, 1.0f};
constexpr int kItemFontSize = 48;
constexpr int kSmallFontSize = 32;
// The buy panel and the shop's message panel, in the middle of the screen.
constexpr Vector2 kBuyPanelSize{840.0f, 760.0f};
constexpr Vector2 kStepButtonSize{150.0f, 130.0f};
constexpr Vector2 kWideButtonSize{330.0f, 130.0f};
constexpr Vector2 kMessageSize{820.0f, 520.0f};
constexpr Color kConfirmColor{0.3f, 0.7f, 0.38f, 1.0f};
constexpr Color kWarningColor{0.85f, 0.25f, 0.15f, 1.0f};
// The safety-policy panel: its text and the button that opens the game.
constexpr Vector2 kPolicyPanelSize{940.0f, 760.0f};
constexpr Vector2 kPolicyButtonSize{420.0f, 150.0f};
constexpr const char* kPolicyText =
    "我们只在本机保存你的游戏进度，\n不收集任何个人信息。\n\n点击“同意”开始游戏。";
// The knock phrases rise beside the character's head, outlined, by turns at its left and its
// right (each new one lifting the ones before it on its side), clear of the name card.
constexpr Vector2 kPhraseAnchorOffset{300.0f, 300.0f};  // from the screen's centre; x: either side
constexpr int kPhraseFontSize = 60;
constexpr Color kPhraseColor{1.0f, 0.86f, 0.3f, 1.0f};
constexpr Color kPhraseOutline{0.45f, 0.12f, 0.02f, 1.0f};
// The player's own words cost this many coins each.
constexpr int kOwnWordCost = 10;

// Category asset name of the pictures in the catalogue (content/Items/ItemDatabase.json).
constexpr const char* kFaceMaskCategory = "FaceMask";

// A label of size placed by its pivot at offset from the anchor point of parent, in colour.
engine::Label* LabelAt(engine::Scene& scene, const char* name, engine::Transform* parent, Vector2 anchor, Vector2 size,
                       Vector2 offset, int fontSize, Color color, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
  engine::Label* label = TextOn(scene, Placed(scene, name, parent, anchor, size, offset), "Text", "", fontSize, color);
  label->alignment = alignment;
  return label;
}

// The templates both screens build their tabs, pages and views from.
struct ItemScreenTemplates {
  engine::Ref<engine::Prefab> tab;
  engine::Ref<engine::Prefab> page;
  engine::Ref<engine::Prefab> shopWord;
  engine::Ref<engine::Prefab> shopPicture;
  engine::Ref<engine::Prefab> inventoryWord;
};

// An item card: a white rounded card that is the view's button, the title at the top, the
// count at the bottom left after what it counts ("库存" in the shop, "拥有" in the inventory).
template <class View>
View* ItemViewOn(engine::GameObject& root, const char* countWord) {
  engine::Scene& scene = *root.scene();
  kit::Rounded(static_cast<engine::RectTransform*>(root.transform()), kCardColor);
  auto* view = root.AddComponent<View>();
  view->OnClickButton = engine::Ref<engine::Button>(root.AddComponent<engine::Button>());
  view->itemTitleText = engine::Ref<engine::Label>(
      LabelAt(scene, "Title", root.transform(), {0.5f, 1}, {290, 70}, {0, -14}, kItemFontSize, kit::kPanelTextColor));
  LabelAt(scene, "CountWord", root.transform(), {0, 0}, {70, 56}, {16, 14}, kSmallFontSize, kit::kHintTextColor,
          engine::TextAnchor::MiddleLeft)
      ->SetText(countWord);
  view->itemCountText = engine::Ref<engine::Label>(LabelAt(scene, "Count", root.transform(), {0, 0}, {90, 56}, {84, 14},
                                                           kSmallFontSize + 4, kit::kPanelTextColor, engine::TextAnchor::MiddleLeft));
  return view;
}

// The price of a shop card: a coin and the number on a gold plate at the bottom right.
engine::Label* PriceOn(engine::GameObject& root) {
  engine::Scene& scene = *root.scene();
  engine::RectTransform* plate = Placed(scene, "PricePlate", root.transform(), {1, 0}, {130, 56}, {-12, 14});
  kit::Rounded(plate, kPricePlateColor, false);
  kit::CoinIcon(Placed(scene, "Coin", plate, {0, 0.5f}, {40, 40}, {8, 0}));
  return LabelAt(scene, "Price", plate, {1, 0.5f}, {76, 56}, {-8, 0}, kSmallFontSize + 6, kit::kPanelTextColor,
                 engine::TextAnchor::MiddleRight);
}

ItemScreenTemplates BuildItemTemplates(MainSceneParts& parts) {
  ItemScreenTemplates t;
  t.tab = parts.Own(kit::UITemplate("CategoryTab", kTabSize, [](engine::GameObject& root) {
    kit::Rounded(static_cast<engine::RectTransform*>(root.transform()), kTabColor);
    auto* tab = root.AddComponent<UI::ItemCategoryTab>();
    auto* toggle = root.AddComponent<engine::Toggle>();
    engine::Scene& scene = *root.scene();
    engine::Image* mark = kit::Rounded(Stretched(scene, "On", root.transform()), kTabOnColor, false);
    toggle->graphic = engine::Ref<engine::Graphic>(mark);
    tab->toggle = engine::Ref<engine::Toggle>(toggle);
    engine::Label* caption = TextOn(scene, root.transform(), "Caption", "", kItemFontSize - 4);
    caption->outlineColor = kit::kCaptionOutline;
    caption->outlineWidth = kit::kCaptionOutlineWidth;
    tab->CategoryText = engine::Ref<engine::Label>(caption);
  }));
  t.page = parts.Own(kit::UITemplate("CategoryPage", {0, 0}, [](engine::GameObject& root) {
    auto* rt = static_cast<engine::RectTransform*>(root.transform());
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});  // covers the pages' area, whatever its pivot
    auto* page = root.AddComponent<UI::ItemCategoryTabContainer>();
    engine::RectTransform* content = Stretched(*root.scene(), "Content", root.transform());
    auto* grid = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = kItemCell;
    grid->spacing = kItemSpacing;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = kItemColumns;
    page->contentRect = engine::Ref<engine::RectTransform>(content);
  }));
  t.shopWord = parts.Own(kit::UITemplate("ShopWordView", kItemCell, [](engine::GameObject& root) {
    auto* view = ItemViewOn<UI::ShopItemUI_Word>(root, "库存");
    static_cast<engine::RectTransform*>(view->itemTitleText->transform()->parent())->SetSizeDelta({290, 150});
    view->itemValueText = engine::Ref<engine::Label>(PriceOn(root));
  }));
  // A picture card: the picture between the title and the bottom row, never over the name.
  t.shopPicture = parts.Own(kit::UITemplate("ShopPictureView", kItemCell, [](engine::GameObject& root) {
    auto* view = ItemViewOn<UI::ShopItemUI_Sprite>(root, "库存");
    view->itemValueText = engine::Ref<engine::Label>(PriceOn(root));
    engine::Scene& scene = *root.scene();
    auto* picture = Placed(scene, "Picture", root.transform(), {0.5f, 1}, {100, 100}, {0, -86})->gameObject()->AddComponent<engine::Image>();
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    view->sprite = engine::Ref<engine::Image>(picture);
  }));
  t.inventoryWord = parts.Own(kit::UITemplate("InventoryWordView", kItemCell, [](engine::GameObject& root) {
    auto* view = ItemViewOn<UI::Inventory::InventoryItemUI_Word>(root, "拥有");
    static_cast<engine::RectTransform*>(view->itemTitleText->transform()->parent())->SetSizeDelta({290, 150});
    view->Frame = engine::Ref<engine::Image>(root.GetComponent<engine::Image>());
    engine::Scene& scene = *root.scene();
    engine::RectTransform* effect = Placed(scene, "Equipped", root.transform(), {1, 0}, {130, 56}, {-12, 14});
    kit::Rounded(effect, kEquippedColor, false);
    engine::Label* mark = TextOn(scene, effect, "Text", "已装备", kSmallFontSize, engine::Color::White());
    mark->outlineColor = kit::kCaptionOutline;
    mark->outlineWidth = 2.0f;
    view->IsEquippedEffect = engine::Ref<engine::GameObject>(effect->gameObject());
  }));
  return t;
}

// A screen of items: a page with the tab bar (carrying the toggle group) at the top of its body
// and the pages' area under it.
struct ScreenFrame {
  engine::RectTransform* root = nullptr;
  ResourceCountPanel* counter = nullptr;
  engine::RectTransform* tabs = nullptr;
  engine::RectTransform* pages = nullptr;
};

ScreenFrame BuildScreenFrame(MainSceneParts& parts, const char* name, const char* title) {
  engine::Scene& scene = parts.scene;
  const kit::Page page = kit::BuildPage(scene, name, parts.canvas->transform(), title);
  parts.closeControls.push_back(page.close);
  ScreenFrame f;
  f.root = page.root;
  f.counter = page.counter;
  f.tabs = Stretched(scene, "Tabs", page.body);
  f.tabs->SetAnchors({0, 1}, {1, 1});
  f.tabs->SetPivot({0.5f, 1});
  f.tabs->SetSizeDelta({0, kTabBarHeight});
  f.tabs->gameObject()->AddComponent<engine::ToggleGroup>();
  auto* row = f.tabs->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = kTabSpacing;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  row->childAlignment = engine::TextAnchor::MiddleCenter;
  f.pages = Stretched(scene, "Pages", page.body);
  f.pages->SetOffsetMax({0, -kPagesTop});
  return f;
}

// A message panel: title, text and an OK button (hidden until used).
template <class Panel>
Panel* BuildMessagePanel(MainSceneParts& parts, engine::Transform* parent, const char* name) {
  engine::Scene& scene = parts.scene;
  engine::RectTransform* root = kit::ModalPanel(scene, name, parent, {0.5f, 0.5f}, kMessageSize, {0, 0});
  auto* panel = root->gameObject()->AddComponent<Panel>();
  panel->TextTitle = LabelAt(scene, "Title", root, {0.5f, 1}, {720, 100}, {0, -40}, kit::kTitleFontSize, kit::kPanelTextColor);
  panel->TextInfo = LabelAt(scene, "Info", root, {0.5f, 1}, {720, 160}, {0, -150}, kit::kTextFontSize, kit::kPanelTextColor);
  engine::RectTransform* ok = Placed(scene, "OKButton", root, {0.5f, 0}, kWideButtonSize, {0, 50});
  panel->OKButton = engine::Ref<engine::Button>(ButtonWithText(scene, ok, kConfirmColor, "好的"));
  panel->TextOK = engine::Ref<engine::Label>(ok->gameObject()->GetComponentInChildren<engine::Label>());
  parts.closeControls.push_back(panel->OKButton.Get());
  root->gameObject()->SetActive(false);
  return panel;
}

// One line of the buy panel: a word, then a coin and a number ("单价 (coin) 5"); returns the number.
engine::Label* PriceLine(engine::Scene& scene, engine::RectTransform* root, const char* name, const char* word, float top,
                         int fontSize) {
  engine::RectTransform* line = Placed(scene, name, root, {0.5f, 1}, {600, 80}, {0, -top});
  LabelAt(scene, "Word", line, {0.5f, 0.5f}, {200, 80}, {-140, 0}, fontSize, kit::kHintTextColor, engine::TextAnchor::MiddleRight)
      ->SetText(word);
  kit::CoinIcon(Placed(scene, "Coin", line, {0.5f, 0.5f}, {56, 56}, {0, 0}));
  return LabelAt(scene, "Number", line, {0.5f, 0.5f}, {220, 80}, {150, 0}, fontSize, kit::kPanelTextColor,
                 engine::TextAnchor::MiddleLeft);
}

// The buy panel: the item's name and unit price, the count between minus and plus (the warning
// under it at the stock's limit), the total, then cancel and buy.
ShopTransactionBuyPanel* BuildBuyPanel(MainSceneParts& parts, engine::Transform* parent) {
  engine::Scene& scene = parts.scene;
  engine::RectTransform* root = kit::ModalPanel(scene, "BuyPanel", parent, {0.5f, 0.5f}, kBuyPanelSize, {0, 0});
  auto* panel = root->gameObject()->AddComponent<ShopTransactionBuyPanel>();
  panel->itemNameText = LabelAt(scene, "ItemName", root, {0.5f, 1}, {760, 100}, {0, -40}, kit::kTitleFontSize, kit::kPanelTextColor);
  panel->unitPriceText = PriceLine(scene, root, "UnitPrice", "单价", 150, kit::kTextFontSize);
  panel->Minus = engine::Ref<engine::Button>(
      ButtonWithText(scene, Placed(scene, "Minus", root, {0.5f, 1}, kStepButtonSize, {-220, -250}), kIdleButtonColor, "-"));
  panel->Add = engine::Ref<engine::Button>(
      ButtonWithText(scene, Placed(scene, "Add", root, {0.5f, 1}, kStepButtonSize, {220, -250}), kIdleButtonColor, "+"));
  panel->itemCountText = LabelAt(scene, "Count", root, {0.5f, 1}, {200, 130}, {0, -250}, 80, kit::kPanelTextColor);
  panel->itemCountText->SetText("0");
  engine::Label* warning = LabelAt(scene, "Warning", root, {0.5f, 1}, {700, 60}, {0, -390}, kit::kTextFontSize - 6, kWarningColor);
  warning->SetText("已达到库存上限");
  panel->Warning = engine::Ref<engine::GameObject>(warning->transform()->parent()->gameObject());
  panel->totalPriceText = PriceLine(scene, root, "TotalPrice", "合计", 460, kit::kTitleFontSize - 8);
  panel->Cancel = engine::Ref<engine::Button>(ButtonWithText(
      scene, Placed(scene, "Cancel", root, {0, 0}, kWideButtonSize, {50, 50}), kit::kCloseButtonColor, "取消"));
  panel->Confirm = engine::Ref<engine::Button>(
      ButtonWithText(scene, Placed(scene, "Confirm", root, {1, 0}, kWideButtonSize, {-50, 50}), kConfirmColor, "购买"));
  parts.closeControls.push_back(panel->Cancel.Get());
  root->gameObject()->SetActive(false);
  return panel;
}

UI::ShopUI* BuildShopScreen(MainSceneParts& parts, const ItemScreenTemplates& t, const ItemDatabaseSO& catalogue) {
  ScreenFrame f = BuildScreenFrame(parts, "ShopUI", "商店");
  auto* shop = f.root->gameObject()->AddComponent<UI::ShopUI>();
  shop->goldCountPanel = engine::Ref<ResourceCountPanel>(f.counter);
  shop->tabsParent = engine::Ref<engine::RectTransform>(f.tabs);
  shop->tabScrollRectItemsParent = engine::Ref<engine::RectTransform>(f.pages);
  shop->prefabNewTab = t.tab;
  shop->prefabTabDataContainer = t.page;
  shop->ShopItemUIPrefab.emplace();
  for (const auto& category : catalogue.ItemCategories)
    shop->ShopItemUIPrefab->push_back({category, category->name() == kFaceMaskCategory ? t.shopPicture : t.shopWord});
  shop->shopTransactionBuyPanel = engine::Ref<ShopTransactionBuyPanel>(BuildBuyPanel(parts, f.root));
  shop->InfoDisplayPanel =
      engine::Ref<ShopTransactionInfoDisplayPanel>(BuildMessagePanel<ShopTransactionInfoDisplayPanel>(parts, f.root, "Message"));
  shop->CheckingDisplayData = parts.Own(std::make_shared<UI::Widgets::InfoDisplayPanelData>("交易中", "正在确认交易...", "", false));
  f.root->gameObject()->SetActive(false);
  return shop;
}

UI::Inventory::InventoryUI* BuildInventoryScreen(MainSceneParts& parts, const ItemScreenTemplates& t,
                                                 const ItemDatabaseSO& catalogue) {
  ScreenFrame f = BuildScreenFrame(parts, "InventoryUI", "背包");
  auto* inventory = f.root->gameObject()->AddComponent<UI::Inventory::InventoryUI>();
  inventory->goldCountPanel = engine::Ref<ResourceCountPanel>(f.counter);
  inventory->tabsParent = engine::Ref<engine::RectTransform>(f.tabs);
  inventory->tabScrollRectItemsParent = engine::Ref<engine::RectTransform>(f.pages);
  inventory->prefabNewTab = t.tab;
  inventory->ItemUIPrefab.emplace();
  for (const auto& category : catalogue.ItemCategories) {
    inventory->prefabTabDataContainer.push_back({category, t.page});
    inventory->ItemUIPrefab->push_back({category, t.inventoryWord});
  }
  f.root->gameObject()->SetActive(false);
  return inventory;
}

// The safety-policy panel: over the whole screen, a card with the text and the button.
engine::GameObject* BuildSafetyPolicy(MainSceneParts& parts) {
  engine::Scene& scene = parts.scene;
  engine::RectTransform* root = Stretched(scene, "SafetyPolicy", parts.canvas->transform());
  root->gameObject()->AddComponent<engine::Image>()->SetColor(kit::kScreenColor);
  engine::RectTransform* card = Placed(scene, "Card", root, {0.5f, 0.5f}, kPolicyPanelSize, {0, 60});
  kit::Rounded(card, kit::kPanelColor);
  LabelAt(scene, "Title", card, {0.5f, 1}, {840, 120}, {0, -60}, kit::kTitleFontSize + 8, kit::kPanelTextColor)->SetText("欢迎来到游戏！");
  LabelAt(scene, "Text", card, {0.5f, 1}, {840, 260}, {0, -210}, kit::kTextFontSize + 2, kit::kPanelTextColor)->SetText(kPolicyText);
  ButtonWithText(scene, Placed(scene, "AgreeButton", card, {0.5f, 0}, kPolicyButtonSize, {0, 80}), kConfirmColor, "同意");
  return root->gameObject();
}

// A paid text entry for an own word: a dialog of its own (its accepted text goes to add, not to
// the knocker's name) opened by an in-game button that says what it costs; a retry after a
// rejection is paid again.
GetUserTextInputDialog* BuildOwnWordEntry(MainSceneParts& parts, const char* name, Column column, const char* caption,
                                          const char* title, const char* hint, std::function<void(std::string)> add) {
  GetUserTextInputDialog* dialog = BuildTextEntryDialog(parts, parts.canvas->transform());
  dialog->gameObject()->SetName(name);
  auto accepted = parts.Own(std::make_shared<StringEventChannelSO>(std::string(name) + "Channel"));
  accepted->OnEventRaised.AddKeyed(dialog, std::move(add));
  dialog->TextInputValidEvent = accepted;
  dialog->userTextInputPanel->PayOffCostEvent = engine::Ref<IntEventChannelSO>(MainChannels::Get().CoinChangeChannel);
  auto setup = std::make_shared<UserTextInputPanelSetupData>(title, hint, "", "", true, kOwnWordCost);
  dialog->DefaultData_UserTextInput = setup;
  const std::string note = std::to_string(kOwnWordCost) + " 金币";
  ControlButton(parts, (std::string(name) + "Button").c_str(), column, 2, kWordButtonColor, caption, note.c_str())
      ->onClick.AddPersistentListener([d = engine::Ref<GetUserTextInputDialog>(dialog), setup] {
        if (d) d->Show(setup);
      });
  parts.ownWordDialogs.push_back(dialog);
  return dialog;
}

}  // namespace

void BuildPlayerSection(MainSceneParts& parts) {
  engine::Scene& scene = parts.scene;
  MainChannels& channels = MainChannels::Get();
  const engine::Ref<ItemDatabaseSO> catalogue = engine::Resources::Load<ItemDatabaseSO>(Objects::Items::EconomyContent::kItemDatabasePath);

  // The player object: wallet, shop, inventory and the knock phrase.
  Player::MyPlayerController* player = kit::BuildPlayer(scene, *catalogue);
  Player::PlayerData::MyInventoryController* inventory = player->inventory.Get();
  player->OnKnockedGroundEvent = engine::Ref<VoidEventChannelSO>(channels.KnockedGroundChannel);
  auto phrase = std::make_shared<engine::FloatingTextTemplate>("KnockPhrase");
  phrase->fontSize = kPhraseFontSize;
  phrase->defaultColor = kPhraseColor;
  phrase->size = {520.0f, 76.0f};  // narrower than the two sides are apart: each side stacks on its own
  phrase->riseSpeed = 90.0f;
  phrase->lifetime = 1.1f;
  phrase->keepApart = true;
  phrase->spacing = 4.0f;
  phrase->outlineColor = kPhraseOutline;
  phrase->outlineWidth = 4.0f;
  player->textPrefab = parts.Own(phrase);
  engine::RectTransform* phraseAnchor =
      Placed(scene, "PhraseAnchor", parts.inGameUI, {0.5f, 0.5f}, {10, 10}, {-kPhraseAnchorOffset.x, kPhraseAnchorOffset.y});
  player->textSpawnPos = phraseAnchor;
  // After each knock (one frame later, once its phrase is out) the next phrase changes sides.
  Listen(*phraseAnchor->gameObject(), channels.KnockedGroundChannel, [anchor = engine::Ref<engine::RectTransform>(phraseAnchor)] {
    if (anchor) anchor->SetAnchoredPosition({-anchor->anchoredPosition().x, kPhraseAnchorOffset.y});
  });
  player->textSpawnParentRect = parts.inGameUI;
  player->textSpawner = engine::Ref<TextSpawnerUtil>(parts.textSpawner);

  // The screens, opened from the in-game UI.
  const ItemScreenTemplates templates = BuildItemTemplates(parts);
  UI::ShopUI* shopScreen = BuildShopScreen(parts, templates, *catalogue);
  UI::Inventory::InventoryUI* inventoryScreen = BuildInventoryScreen(parts, templates, *catalogue);
  ControlButton(parts, "ShopButton", Column::Right, 0, kScreenButtonColor, "商店")
      ->onClick.AddPersistentListener([s = engine::Ref<engine::GameObject>(shopScreen->gameObject())] {
        if (s) s->SetActive(true);
      });
  ControlButton(parts, "InventoryButton", Column::Right, 1, kScreenButtonColor, "背包")
      ->onClick.AddPersistentListener([s = engine::Ref<engine::GameObject>(inventoryScreen->gameObject())] {
        if (s) s->SetActive(true);
      });
  parts.uiControl->shopUI = engine::Ref<UI::ShopUI>(shopScreen);
  parts.uiControl->inventoryUI = engine::Ref<UI::Inventory::InventoryUI>(inventoryScreen);

  // Own words: a form of address and a sentence, each a paid entry.
  const engine::Ref<Player::PlayerData::MyInventoryController> words(inventory);
  BuildOwnWordEntry(parts, "NewCallMeDialog", Column::Left, "新称呼", "自定义称呼", "输入一个新的称呼", [words](std::string text) {
    if (words) words->AddNewCustomStringCallMe(std::move(text));
  });
  BuildOwnWordEntry(parts, "NewSentenceDialog", Column::Centre, "新祝福", "自定义祝福语", "输入一句新的祝福语", [words](std::string text) {
    if (words) words->AddNewCustomStringSentence(std::move(text));
  });

  // The start-up panel over everything else.
  parts.uiControl->SafetyPolicy = engine::Ref<engine::GameObject>(BuildSafetyPolicy(parts));
  parts.uiControl->UserDataInitCompleteEvent = engine::Ref<VoidEventChannelSO>(channels.PlayerDataReadyChannel);

  // The player-data manager with the authored defaults.
  auto* manager = kit::BuildPlayerDataManager(scene, player, catalogue);
  parts.playerData = manager;
}

}  // namespace scenes::main
