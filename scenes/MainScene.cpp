// The main (knocking) scene: what the editor would have authored, built top to bottom, one
// section per file under scenes/main/ (those not moved yet follow below):
//
//   1. Cameras: the world camera looking down at the table, and the UI camera.
//   2. UI root: the screen canvas, the in-game UI, the coin counter, the text-entry dialog.
//   3. The table the character kneels on and the coins land on.
//   4. The knocker: the character and its two shadow copies (jointed figures from content),
//      the name card over them, the knocker with its authored set-up and every listener.
//   5. Knock controls: the knock button, the idle button with the button that returns to
//      knocking, the knock progress bar, the haptics switch.
//   6. Coins: the spawner, the tap collector, the coin field's upkeep, the feature cubes.
//   7. Player data, start-up panels and screens: the player object, the shop and inventory,
//      the own-word entries, the safety policy, the player-data manager.
//   8. Online services: login, the leaderboard button and screen, the text censor.
//   9. The way into the coin pusher.
//  10. Ads: the ad component, the reward-ad prompt, the ad-gated button, the banner space.
//
// Sections share what they need through MainSceneParts (scenes/main/MainSceneParts.h); each
// section only adds objects, so the order below is the order the objects are created in.
#include "scenes/MainScene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Ad/DoThisAfterAdButton.h"
#include "Ad/PromptRewardAdPanel.h"
#include "Common/Animation/CharacterAnimController.h"
#include "Common/GameFeature/GameFeature.h"
#include "Common/GameFeature/GameFeatureCube.h"
#include "Common/GameFeature/GameFeatureCubeSpawner.h"
#include "Common/GameFeature/GameFeatureList.h"
#include "Common/GameFeature/GameFeatureManager.h"
#include "Common/CurrencySystem/CurrencyController.h"
#include "Common/HapticOnOffSetter.h"
#include "Common/Shop/MonoBehaviors/ShopController.h"
#include "Common/Utils/EventChannels/Scripts/FloatEventChannelListener.h"
#include "Common/Utils/EventChannels/Scripts/VoidEventChannelListener.h"
#include "Common/Utils/ScreenLogger.h"
#include "Common/Utils/TextSpawnerUtil.h"
#include "Objects/Items/EconomyContent.h"
#include "Objects/Coin/CoinCollect.h"
#include "Objects/Coin/CoinCounter.h"
#include "Objects/Coin/CoinMaintainer.h"
#include "Objects/Coin/CoinSetup.h"
#include "Objects/Coin/CoinSpawner.h"
#include "Objects/Coin/TapCollector.h"
#include "Objects/Knocker/CharacterFigure.h"
#include "Objects/Knocker/Knocker.h"
#include "Objects/Knocker/KnockerManager.h"
#include "Objects/Knocker/KnockerSetup.h"
#include "Objects/Knocker/KnockerUI.h"
#include "Player/MyPlayerController.h"
#include "Player/PlayerData/MyInventoryController.h"
#include "Plugins/UriImage/Script/RunTime/UriImage.h"
#include "TapTap/TapRankingsManager.h"
#include "TapTap/TapTapAds.h"
#include "TapTap/TapUserDataManager.h"
#include "TapTap/TextValidatorBaidu.h"
#include "UI/BlankSpaceForAd.h"
#include "UI/GetUserTextInputDialog.h"
#include "UI/Inventory/InventoryUI.h"
#include "UI/Item/ItemCategoryTab.h"
#include "UI/Rankings/RankItemUI.h"
#include "UI/Rankings/RankUI.h"
#include "UI/KnockButton.h"
#include "UI/Shop/ShopUI.h"
#include "UI/SwitchToKnockButton.h"
#include "UI/UIControl.h"
#include "UI/UserTextInputPanel.h"
#include "UI/Widgets/InfoDisplayPanel.h"
#include "UI/Widgets/InfoDisplayPanelData.h"
#include "UI/Widgets/MultiCountProgressBar.h"
#include "UI/Widgets/ResourceCountPanel.h"
#include "UI/Widgets/TextWithBackground.h"
#include "UserData/MyPlayerDataManager.h"
#include "engine/animation/AnimPlayer.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioContent.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderContent.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FloatingTextTemplate.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "scenes/CoinPusherScene.h"
#include "scenes/MainChannels.h"
#include "scenes/SceneKit.h"
#include "services/Settings.h"

#include "scenes/main/MainSections.h"

namespace scenes::main {
namespace {

// Coins appear over the table and are thrown straight down onto it (the shape's up axis turned
// to point down), so that knock, idle and rain coins land among the others.
constexpr Vector3 kCoinSpawnerPosition{0.0f, 0.16f, -0.06f};
constexpr Vector3 kCoinSpawnerTurn{180.0f, 0.0f, 0.0f};
constexpr Vector3 kCoinSpawnArea{0.36f, 0.0f, 0.2f};
// Coins falling off the table end in a drain below it, which takes them off the field's count.
constexpr Vector3 kCoinDrainPosition{0.0f, -0.4f, 0.0f};
constexpr Vector3 kCoinDrainSize{4.0f, 0.2f, 4.0f};
// Feature cubes drop beside the character, thrown down like the coins.
constexpr Vector3 kCubeSpawnerPosition{0.18f, 0.16f, 0.0f};
constexpr Vector3 kCubeSpawnArea{0.06f, 0.0f, 0.06f};
constexpr float kCubeSize = 0.04f;
constexpr float kCubeMass = 0.05f;

// A feature's cube: a coloured box on the collectable layer whose pick asks for the feature.
std::shared_ptr<engine::Prefab> FeatureCube(const Common::GameFeature::GameFeatureList::Feature& feature, int layer) {
  const std::string name = feature.name;
  const Color color = feature.cubeColor;
  return std::make_shared<engine::Prefab>("FeatureCube" + name, [name, color, layer](engine::GameObject& root) {
    root.SetLayer(layer);
    root.transform()->SetLocalScale(Vector3::One() * kCubeSize);
    root.AddComponent<engine::BoxCollider>();
    root.AddComponent<engine::Rigidbody>()->SetMass(kCubeMass);
    root.AddComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::Primitive(engine::PrimitiveType::Cube);
    root.AddComponent<engine::MeshRenderer>()->material().SetColor(color);
    auto* cube = root.AddComponent<GameFeatureCube>();
    cube->featureName = name;
    cube->color = color;
    cube->OnPickEvent.AddPersistentListener([name] { MainChannels::Get().FeatureUnlockRequestChannel->RaiseEvent(name); });
  });
}

}  // namespace

void BuildCoins(MainSceneParts& parts) {
  using Objects::Coin::CoinSetup;
  engine::Scene& scene = parts.scene;
  auto& channels = MainChannels::Get();
  const CoinSetup& setup = Load<CoinSetup>(kCoinSetup);

  engine::GameObject* spawnerObject = scene.CreateGameObject("CoinSpawner");
  spawnerObject->transform()->SetPosition(kCoinSpawnerPosition);
  spawnerObject->transform()->SetEulerAngles(kCoinSpawnerTurn);
  auto* shape = spawnerObject->AddComponent<ShapeGenerator>();
  shape->shapeType = ShapeType::Box;
  shape->boxParams.size = kCoinSpawnArea;
  auto* spawner = spawnerObject->AddComponent<Objects::Coin::CoinSpawner>();
  spawner->prefab = parts.Own(setup.CoinTemplate(channels.CoinChangeChannel));
  setup.ApplyTo(*spawner);
  parts.knocker->coinSpawner = spawner;

  auto* tap = scene.CreateGameObject("TapCollector")->AddComponent<Objects::Coin::TapCollector>();
  tap->CollectableLayerMask = 1 << setup.coin.layer;

  // The coin field: every spawned coin counts, every coin in the drain leaves the count.
  engine::GameObject* field = scene.CreateGameObject("CoinField");
  auto* counter = field->AddComponent<Objects::Coin::CoinCounter>();
  auto* upkeep = field->AddComponent<Objects::Coin::CoinMaintainer>();
  setup.ApplyTo(*upkeep);
  upkeep->spawner = spawner;
  spawner->OnSpawn.AddPersistentListener(Call(counter, &Objects::Coin::CoinCounter::IncreaseCoinCount));
  engine::GameObject* drainObject = scene.CreateGameObject("CoinDrain");
  drainObject->transform()->SetPosition(kCoinDrainPosition);
  auto* drainZone = drainObject->AddComponent<engine::BoxCollider>();
  drainZone->SetSize(kCoinDrainSize);
  drainZone->SetIsTrigger(true);
  auto* drain = drainObject->AddComponent<Objects::Coin::CoinCollect>();
  drain->OnTriggerEnterEvent.AddPersistentListener(Call(upkeep, &Objects::Coin::CoinMaintainer::DestroyIt));

  // Game features: the manager, one feature per authored entry with the objects it switches on,
  // and the cube spawner listening to the knock count.
  const auto& list = Load<Common::GameFeature::GameFeatureList>(kFeatureList);
  auto* manager = scene.CreateGameObject("GameFeatureManager")->AddComponent<Common::GameFeature::GameFeatureManager>();
  manager->featureUnlockRequestEvent = channels.FeatureUnlockRequestChannel;
  engine::GameObject* cubeSpawnerObject = scene.CreateGameObject("FeatureCubeSpawner");
  cubeSpawnerObject->transform()->SetPosition(kCubeSpawnerPosition);
  cubeSpawnerObject->transform()->SetEulerAngles(kCoinSpawnerTurn);
  auto* cubeShape = cubeSpawnerObject->AddComponent<ShapeGenerator>();
  cubeShape->shapeType = ShapeType::Box;
  cubeShape->boxParams.size = kCubeSpawnArea;
  auto* cubes = cubeSpawnerObject->AddComponent<GameFeatureCubeSpawner>();
  cubes->generator = cubeShape;
  cubes->KnockCountEventChannel = channels.KnockCountChannel;
  for (const auto& entry : list.features) {
    auto unlocked = parts.Own(std::make_shared<VoidEventChannelSO>(entry.name + "FeatureUnlockedChannel"));
    manager->usableFeatures.push_back({entry.name, unlocked});
    cubes->FeatureCubeSpawnDatas.push_back({parts.Own(FeatureCube(entry, setup.coin.layer)), entry.knockCount});

    auto* feature = scene.CreateGameObject(entry.name + "Feature")->AddComponent<Common::GameFeature::GameFeature>();
    feature->featureName = entry.name;
    feature->featureUnlockEvent = unlocked;
    for (const auto& object : entry.objects) {
      engine::GameObject* go = scene.CreateGameObject(object.name);
      go->transform()->SetPosition(object.position);
      go->transform()->SetLocalScale(object.scale);
      go->AddComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::Primitive(object.shape);
      go->AddComponent<engine::MeshRenderer>()->material().SetColor(object.color);
      feature->featureRelatedGameObjects.emplace_back(go);
    }
    if (entry.particles)
      feature->featureRelatedGameObjects.front()->AddComponent<engine::ParticleSystem>();
  }
}

}  // namespace scenes::main

namespace scenes::main {
namespace {

using Common::Item::ScriptableObjects::ItemCategory;
using Common::Item::ScriptableObjects::ItemDatabaseSO;

// The screens: a close button and the coin counter at the top, the tab bar below them, the
// pages below the tabs; item views in a grid of three columns.
constexpr Vector2 kCloseButtonSize{160.0f, 120.0f};
constexpr Vector2 kCloseButtonCorner{-40.0f, -40.0f};
constexpr Vector2 kScreenCounterCorner{40.0f, -40.0f};
constexpr Vector2 kTabBarSize{1000.0f, 120.0f};
constexpr Vector2 kTabBarOffset{0.0f, -200.0f};
constexpr Vector2 kTabSize{240.0f, 120.0f};
constexpr float kTabSpacing = 10.0f;
constexpr Vector2 kPagesSize{1000.0f, 1200.0f};
constexpr Vector2 kPagesOffset{0.0f, -360.0f};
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
constexpr Vector2 kBuyMinusCorner{30.0f, 200.0f};
constexpr Vector2 kBuyAddCorner{520.0f, 200.0f};
constexpr Vector2 kBuyStepSize{150.0f, 120.0f};
constexpr Vector2 kBuyConfirmCorner{30.0f, 40.0f};
constexpr Vector2 kBuyCancelCorner{370.0f, 40.0f};
constexpr Vector2 kBuyWideSize{300.0f, 120.0f};
constexpr Vector2 kMessageSize{700.0f, 400.0f};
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

std::shared_ptr<engine::Prefab> UITemplate(const char* name, engine::Prefab::Builder builder) {
  return std::make_shared<engine::Prefab>(name, std::move(builder), engine::Prefab::RootOn<engine::RectTransform>{});
}

void SizeRoot(engine::GameObject& root, Vector2 size) {
  root.SetLayer(kUILayer);
  auto* rt = static_cast<engine::RectTransform*>(root.transform());
  rt->SetSizeDelta(size);
}

// The templates both screens build their tabs, pages and views from.
struct ItemScreenTemplates {
  engine::Ref<engine::Prefab> tab;
  engine::Ref<engine::Prefab> page;
  engine::Ref<engine::Prefab> shopWord;
  engine::Ref<engine::Prefab> shopPicture;
  engine::Ref<engine::Prefab> inventoryWord;
};

// An item view's labels: title at the top, count at the bottom left (and price at the bottom
// right for the shop).
template <class View>
View* ItemViewOn(engine::GameObject& root) {
  engine::Scene& scene = *root.scene();
  SizeRoot(root, kItemCell);
  auto* frame = root.AddComponent<engine::Image>();
  frame->SetColor(kItemColor);
  auto* view = root.AddComponent<View>();
  view->OnClickButton = engine::Ref<engine::Button>(root.AddComponent<engine::Button>());
  engine::Label* title = TextOn(scene, Placed(scene, "Title", root.transform(), {0.5f, 1}, {280, 100}, {0, -10}), "Text", "", kItemFontSize);
  title->SetColor(kItemTextColor);
  view->itemTitleText = engine::Ref<engine::Label>(title);
  engine::Label* count = TextOn(scene, Placed(scene, "Count", root.transform(), {0, 0}, {140, 70}, {10, 10}), "Text", "", kItemFontSize);
  count->SetColor(kItemTextColor);
  view->itemCountText = engine::Ref<engine::Label>(count);
  return view;
}

ItemScreenTemplates BuildItemTemplates(MainSceneParts& parts) {
  ItemScreenTemplates t;
  t.tab = parts.Own(UITemplate("CategoryTab", [](engine::GameObject& root) {
    SizeRoot(root, kTabSize);
    auto* image = root.AddComponent<engine::Image>();
    image->SetColor(kTabColor);
    auto* tab = root.AddComponent<UI::ItemCategoryTab>();
    auto* toggle = root.AddComponent<engine::Toggle>();
    engine::Scene& scene = *root.scene();
    auto* mark = Stretched(scene, "On", root.transform())->gameObject()->AddComponent<engine::Image>();
    mark->SetColor(kTabOnColor);
    toggle->graphic = engine::Ref<engine::Graphic>(mark);
    tab->toggle = engine::Ref<engine::Toggle>(toggle);
    tab->CategoryText = engine::Ref<engine::Label>(TextOn(scene, root.transform(), "Caption", "", kItemFontSize));
  }));
  t.page = parts.Own(UITemplate("CategoryPage", [](engine::GameObject& root) {
    root.SetLayer(kUILayer);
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
  t.shopWord = parts.Own(UITemplate("ShopWordView", [](engine::GameObject& root) {
    auto* view = ItemViewOn<UI::ShopItemUI_Word>(root);
    engine::Scene& scene = *root.scene();
    auto* price = TextOn(scene, Placed(scene, "Price", root.transform(), {1, 0}, {140, 70}, {-10, 10}), "Text", "", kItemFontSize);
    price->SetColor(kItemTextColor);
    view->itemValueText = engine::Ref<engine::Label>(price);
  }));
  t.shopPicture = parts.Own(UITemplate("ShopPictureView", [](engine::GameObject& root) {
    auto* view = ItemViewOn<UI::ShopItemUI_Sprite>(root);
    engine::Scene& scene = *root.scene();
    auto* price = TextOn(scene, Placed(scene, "Price", root.transform(), {1, 0}, {140, 70}, {-10, 10}), "Text", "", kItemFontSize);
    price->SetColor(kItemTextColor);
    view->itemValueText = engine::Ref<engine::Label>(price);
    auto* picture = Placed(scene, "Picture", root.transform(), {0.5f, 0.5f}, {100, 100}, {0, 0})->gameObject()->AddComponent<engine::Image>();
    view->sprite = engine::Ref<engine::Image>(picture);
  }));
  t.inventoryWord = parts.Own(UITemplate("InventoryWordView", [](engine::GameObject& root) {
    auto* view = ItemViewOn<UI::Inventory::InventoryItemUI_Word>(root);
    view->Frame = engine::Ref<engine::Image>(root.GetComponent<engine::Image>());
    engine::Scene& scene = *root.scene();
    engine::RectTransform* effect = Placed(scene, "Equipped", root.transform(), {1, 1}, {60, 60}, {-10, -10});
    effect->gameObject()->AddComponent<engine::Image>()->SetColor(kTabOnColor);
    view->IsEquippedEffect = engine::Ref<engine::GameObject>(effect->gameObject());
  }));
  return t;
}

// The frame shared by both screens: full screen, hidden, with a close button, a coin counter,
// the tab bar (carrying the toggle group) and the pages' area.
struct ScreenFrame {
  engine::RectTransform* root = nullptr;
  ResourceCountPanel* counter = nullptr;
  engine::RectTransform* tabs = nullptr;
  engine::RectTransform* pages = nullptr;
};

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
  f.counter = counter->gameObject()->AddComponent<ResourceCountPanel>();
  f.counter->countText = TextOn(scene, counter, "Count", "0", kButtonFontSize);
  f.tabs = Placed(scene, "Tabs", f.root, {0.5f, 1}, kTabBarSize, kTabBarOffset);
  f.tabs->gameObject()->AddComponent<engine::ToggleGroup>();
  auto* row = f.tabs->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = kTabSpacing;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  f.pages = Placed(scene, "Pages", f.root, {0.5f, 1}, kPagesSize, kPagesOffset);
  return f;
}

// A message panel: title, text and an OK button (hidden until used).
template <class Panel>
Panel* BuildMessagePanel(MainSceneParts& parts, engine::Transform* parent, const char* name) {
  engine::Scene& scene = parts.scene;
  engine::RectTransform* root = Placed(scene, name, parent, {0.5f, 0.5f}, kMessageSize, {0, 0});
  root->gameObject()->AddComponent<engine::Image>()->SetColor(kPanelColor);
  auto* panel = root->gameObject()->AddComponent<Panel>();
  panel->TextTitle = TextOn(scene, Placed(scene, "Title", root, {0.5f, 1}, {660, 100}, {0, -20}), "Text", "", kButtonFontSize);
  panel->TextInfo = TextOn(scene, Placed(scene, "Info", root, {0.5f, 0.5f}, {660, 120}, {0, 10}), "Text", "", kItemFontSize);
  engine::RectTransform* ok = Placed(scene, "OKButton", root, {0, 0}, kMessageOkSize, kMessageOkCorner);
  ok->SetPivot({0, 0});
  panel->OKButton = engine::Ref<engine::Button>(ButtonWithText(scene, ok, kKnockButtonColor, "好的"));
  panel->TextOK = engine::Ref<engine::Label>(ok->gameObject()->GetComponentInChildren<engine::Label>());
  root->gameObject()->SetActive(false);
  return panel;
}

ShopTransactionBuyPanel* BuildBuyPanel(MainSceneParts& parts, engine::Transform* parent) {
  engine::Scene& scene = parts.scene;
  engine::RectTransform* root = Placed(scene, "BuyPanel", parent, {0.5f, 0.5f}, kBuyPanelSize, {0, 0});
  root->gameObject()->AddComponent<engine::Image>()->SetColor(kPanelColor);
  auto* panel = root->gameObject()->AddComponent<ShopTransactionBuyPanel>();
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
  panel->Warning = engine::Ref<engine::GameObject>(warning->gameObject());
  root->gameObject()->SetActive(false);
  return panel;
}

UI::ShopUI* BuildShopScreen(MainSceneParts& parts, const ItemScreenTemplates& t, const ItemDatabaseSO& catalogue) {
  ScreenFrame f = BuildScreenFrame(parts, "ShopUI");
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
  ScreenFrame f = BuildScreenFrame(parts, "InventoryUI");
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
  GetUserTextInputDialog* dialog = BuildTextEntryDialog(parts, parts.canvas->transform());
  dialog->gameObject()->SetName(name);
  auto accepted = parts.Own(std::make_shared<StringEventChannelSO>(std::string(name) + "Channel"));
  accepted->OnEventRaised.AddKeyed(dialog, std::move(add));
  dialog->TextInputValidEvent = accepted;
  dialog->userTextInputPanel->PayOffCostEvent = engine::Ref<IntEventChannelSO>(MainChannels::Get().CoinChangeChannel);
  auto setup = std::make_shared<UserTextInputPanelSetupData>(title, hint, "", "", true, kOwnWordCost);
  SideButton(parts, (std::string(name) + "Button").c_str(), slot, caption)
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
  player->textPrefab = parts.Own(phrase);
  player->textSpawnPos = Placed(scene, "PhraseAnchor", parts.inGameUI, {0.5f, 0.5f}, {10, 10}, kPhraseAnchorOffset);
  player->textSpawnParentRect = parts.inGameUI;
  player->textSpawner = engine::Ref<TextSpawnerUtil>(parts.textSpawner);

  // The screens, opened from the in-game UI.
  const ItemScreenTemplates templates = BuildItemTemplates(parts);
  UI::ShopUI* shopScreen = BuildShopScreen(parts, templates, *catalogue);
  UI::Inventory::InventoryUI* inventoryScreen = BuildInventoryScreen(parts, templates, *catalogue);
  SideButton(parts, "ShopButton", 0, "商店")
      ->onClick.AddPersistentListener([s = engine::Ref<engine::GameObject>(shopScreen->gameObject())] {
        if (s) s->SetActive(true);
      });
  SideButton(parts, "InventoryButton", 1, "背包")
      ->onClick.AddPersistentListener([s = engine::Ref<engine::GameObject>(inventoryScreen->gameObject())] {
        if (s) s->SetActive(true);
      });
  parts.uiControl->shopUI = engine::Ref<UI::ShopUI>(shopScreen);
  parts.uiControl->inventoryUI = engine::Ref<UI::Inventory::InventoryUI>(inventoryScreen);

  // Own words: a form of address and a sentence, each a paid entry.
  const engine::Ref<Player::PlayerData::MyInventoryController> words(inventory);
  BuildOwnWordEntry(parts, "NewCallMeDialog", 2, "新称呼", "自定义称呼", "输入一个新的称呼", [words](std::string text) {
    if (words) words->AddNewCustomStringCallMe(std::move(text));
  });
  BuildOwnWordEntry(parts, "NewSentenceDialog", 3, "新祝福", "自定义祝福语", "输入一句新的祝福语", [words](std::string text) {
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

namespace scenes::main {
namespace {

constexpr int kLeaderboardTopN = 20;  // rows asked for from the top
constexpr int kLeaderboardButtonSlot = 4;  // in the side column, above the own-word entries
constexpr Vector2 kRankPanelSize{1000.0f, 1500.0f};
constexpr Vector2 kRankRowSize{940.0f, 130.0f};
constexpr float kRankRowSpacing = 14.0f;
constexpr Vector2 kRankListSize{940.0f, 1220.0f};
constexpr Vector2 kRankPlaceSize{120.0f, 120.0f};
constexpr Vector2 kRankAvatarSize{110.0f, 110.0f};
constexpr Vector2 kRankNicknameSize{420.0f, 110.0f};
constexpr Vector2 kRankScoreSize{240.0f, 110.0f};
constexpr Vector2 kRankCloseSize{100.0f, 100.0f};
constexpr Color kRankUserRowColor{0.85f, 0.65f, 0.2f, 1.0f};
constexpr Color kRankOtherRowColor{0.22f, 0.22f, 0.26f, 1.0f};
constexpr Color kRankMedalColors[] = {{0.98f, 0.8f, 0.2f, 1.0f}, {0.78f, 0.8f, 0.85f, 1.0f}, {0.8f, 0.5f, 0.25f, 1.0f}};
constexpr int kRankFontSize = 44;
constexpr int kRankTitleFontSize = 64;

// A one-pixel sprite of one colour (the row backgrounds).
engine::Ref<engine::Sprite> PlainSprite(MainSceneParts& parts, const char* name, Color color) {
  auto texture = std::make_shared<engine::Texture2D>(1, 1, name);
  texture->Fill(color);
  return parts.Own(engine::Sprite::Create(std::move(texture), engine::Rect(0, 0, 1, 1), Vector2(0.5f, 0.5f)));
}

engine::Ref<engine::Prefab> BuildRankRowTemplate(MainSceneParts& parts) {
  const engine::Ref<engine::Sprite> userBg = PlainSprite(parts, "UserBg", kRankUserRowColor);
  const engine::Ref<engine::Sprite> otherBg = PlainSprite(parts, "NonUserBg", kRankOtherRowColor);
  auto build = [userBg, otherBg](engine::GameObject& root) {
    engine::Scene& scene = *root.scene();
    root.SetLayer(kUILayer);
    auto* rect = static_cast<engine::RectTransform*>(root.transform());
    rect->SetSizeDelta(kRankRowSize);
    auto* layout = root.AddComponent<engine::LayoutElement>();
    layout->preferredWidth = kRankRowSize.x;
    layout->preferredHeight = kRankRowSize.y;
    auto* item = root.AddComponent<UI::Rankings::RankItemUI>();
    item->bgImg = root.AddComponent<engine::Image>();
    item->UserBg = userBg;
    item->NonUserBg = otherBg;
    engine::RectTransform* place = Placed(scene, "Place", rect, {0, 0.5f}, kRankPlaceSize, {20, 0});
    for (std::size_t i = 0; i < std::size(kRankMedalColors); ++i) {
      engine::RectTransform* medal = Stretched(scene, ("Medal" + std::to_string(i + 1)).c_str(), place);
      medal->gameObject()->AddComponent<engine::Image>()->SetColor(kRankMedalColors[i]);
      TextOn(scene, medal, "Text", std::to_string(i + 1), kRankFontSize);
      item->ImageForRanks.emplace_back(medal->gameObject());
    }
    item->rankText = TextOn(scene, place, "Rank", "", kRankFontSize);
    engine::RectTransform* avatar = Placed(scene, "Avatar", rect, {0, 0.5f}, kRankAvatarSize, {160, 0});
    item->avatar = avatar->gameObject()->AddComponent<Quenbrook::UriImage::UriImage>();
    item->nicknameText = Placed(scene, "Nickname", rect, {0, 0.5f}, kRankNicknameSize, {300, 0})
                             ->gameObject()->AddComponent<engine::Label>();
    item->nicknameText->fontSize = kRankFontSize;
    item->nicknameText->alignment = engine::TextAnchor::MiddleLeft;
    item->scoreText = Placed(scene, "Score", rect, {1, 0.5f}, kRankScoreSize, {-20, 0})->gameObject()->AddComponent<engine::Label>();
    item->scoreText->fontSize = kRankFontSize;
    item->scoreText->alignment = engine::TextAnchor::MiddleRight;
  };
  return parts.Own(std::make_shared<engine::Prefab>("RankItem", build, engine::Prefab::RootOn<engine::RectTransform>{}));
}

UI::Rankings::RankUI* BuildRankScreen(MainSceneParts& parts) {
  engine::Scene& scene = parts.scene;
  engine::RectTransform* root = Stretched(scene, "RankUI", parts.canvas->transform());
  auto* screen = root->gameObject()->AddComponent<UI::Rankings::RankUI>();
  engine::RectTransform* panel = Placed(scene, "RankPanel", root, {0.5f, 0.5f}, kRankPanelSize, {0, 0});
  panel->gameObject()->AddComponent<engine::Image>()->SetColor(kPanelColor);
  auto* title = Placed(scene, "Title", panel, {0.5f, 1}, {800, 140}, {0, -20})->gameObject()->AddComponent<engine::Label>();
  title->SetText("排行榜");
  title->fontSize = kRankTitleFontSize;
  engine::RectTransform* rows = Placed(scene, "Rows", panel, {0.5f, 1}, kRankListSize, {0, -180});
  auto* list = rows->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  list->spacing = kRankRowSpacing;
  list->childForceExpandHeight = false;
  list->childAlignment = engine::TextAnchor::UpperCenter;
  screen->parentTransform = rows;
  screen->rankItemUIPrefab = BuildRankRowTemplate(parts);
  engine::RectTransform* loading = Stretched(scene, "RankLoading", panel);
  loading->gameObject()->AddComponent<engine::Image>()->SetColor(kPanelColor);
  TextOn(scene, loading, "Text", "加载中...", kRankTitleFontSize);
  screen->LoadingScreen = loading->gameObject();
  engine::Button* close = ButtonWithText(scene, Placed(scene, "RankCloseButton", panel, {1, 1}, kRankCloseSize, {0, 0}), kPanelColor, "X");
  close->onClick.AddPersistentListener([screenObject = engine::Ref<engine::GameObject>(root->gameObject())] {
    if (screenObject) screenObject->SetActive(false);
  });
  root->gameObject()->SetActive(false);
  return screen;
}

}  // namespace

void BuildOnlineServices(MainSceneParts& parts) {
  engine::Scene& scene = parts.scene;
  auto* users = scene.CreateGameObject("TapUserDataManager")->AddComponent<TapTap::TapUserDataManager>();
  auto* rankings = scene.CreateGameObject("RankingsManager")->AddComponent<TapTap::TapRankingsManager>();
  rankings->userDataManager = engine::Ref<UserData::MyUserDataManager>(users);
  parts.uiControl->rankUI = BuildRankScreen(parts);

  engine::Button* button = SideButton(parts, "LeaderboardButton", kLeaderboardButtonSlot, "排行");
  button->onClick.AddPersistentListener([rankings = engine::Ref<TapTap::TapRankingsManager>(rankings)] {
    if (rankings) rankings->UploadScoreAndCheckRank(kLeaderboardTopN);
  });

  auto* censor = scene.CreateGameObject("TextValidator")->AddComponent<TapTap::TextValidatorBaidu>();
  parts.nameDialog->textValidator = engine::Ref<TextValidator>(censor);
}

}  // namespace scenes::main

namespace scenes::main {
namespace {

// A small button at the left edge above the idle button.
constexpr Vector2 kCoinPusherButtonSize{220.0f, 140.0f};
constexpr Vector2 kCoinPusherButtonCorner{60.0f, 330.0f};  // from the bottom-left corner
constexpr Color kCoinPusherButtonColor{0.55f, 0.35f, 0.75f, 1.0f};

}  // namespace

void BuildCoinPusherEntry(MainSceneParts& parts) {
  engine::RectTransform* rt = Placed(parts.scene, "CoinPusherButton", parts.inGameUI, {0, 0}, kCoinPusherButtonSize,
                                     kCoinPusherButtonCorner);
  ButtonWithText(parts.scene, rt, kCoinPusherButtonColor, "推币机")->onClick.AddPersistentListener([] {
    engine::Engine::Instance().LoadScene(kCoinPusherScene);
  });
}

}  // namespace scenes::main

namespace scenes::main {
namespace {

constexpr Vector2 kAdPromptSize{860.0f, 640.0f};
constexpr Vector2 kAdPromptButtonSize{320.0f, 130.0f};
constexpr Vector2 kAdPromptCloseSize{100.0f, 100.0f};
constexpr Color kAdColor{0.25f, 0.65f, 0.35f, 1.0f};
constexpr int kAdPromptFontSize = 44;
// The ad-gated button sits in the left column, above the idle and coin-pusher buttons.
constexpr Vector2 kAdButtonSize{260.0f, 140.0f};
constexpr Vector2 kAdButtonCorner{60.0f, 500.0f};

// The shared prompt: title, explanation, confirm ("看广告"), refuse (hidden unless offered) and
// a close mark that cancels.
PromptRewardAdPanel* BuildRewardAdPrompt(MainSceneParts& parts, Ad::RewardAdInterface* provider) {
  engine::Scene& scene = parts.scene;
  engine::RectTransform* root = Stretched(scene, "PromptRewardAdPanel", parts.canvas->transform());
  auto* panel = root->gameObject()->AddComponent<PromptRewardAdPanel>();
  engine::RectTransform* box = Placed(scene, "Box", root, {0.5f, 0.5f}, kAdPromptSize, {0, 0});
  box->gameObject()->AddComponent<engine::Image>()->SetColor(kPanelColor);
  panel->TitleText = TextOn(scene, Placed(scene, "Title", box, {0.5f, 1}, {760, 120}, {0, -30}), "Text", "", kButtonFontSize);
  panel->InfoText = TextOn(scene, Placed(scene, "Info", box, {0.5f, 0.5f}, {760, 200}, {0, 40}), "Text", "", kAdPromptFontSize);
  panel->ConfirmButton = ButtonWithText(scene, Placed(scene, "ConfirmButton", box, {0, 0}, kAdPromptButtonSize, {60, 50}), kAdColor, "看广告");
  panel->ConfirmText = panel->ConfirmButton->gameObject()->GetComponentInChildren<engine::Label>();
  panel->RefuseButton = ButtonWithText(scene, Placed(scene, "RefuseButton", box, {1, 0}, kAdPromptButtonSize, {-60, 50}), kIdleButtonColor, "不看");
  panel->CancelButton = ButtonWithText(scene, Placed(scene, "CancelButton", box, {1, 1}, kAdPromptCloseSize, {0, 0}), kPanelColor, "X");
  panel->rewardAdInterface = engine::Ref<Ad::RewardAdInterface>(provider);
  root->gameObject()->SetActive(false);
  return panel;
}

// The banner's strip at the bottom of the screen, kept by a column layout: the area above it and
// the space the banner takes. The in-game controls sit above the strip (the nearest to the
// bottom edge are 160 reference units up; the strip is 82 dp high, 98 units at 96 dpi).
void BuildBannerSpace(MainSceneParts& parts) {
  engine::Scene& scene = parts.scene;
  engine::RectTransform* column = Stretched(scene, "AdLayout", parts.canvas->transform());
  auto* layout = column->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  layout->childControlHeight = true;
  layout->childControlWidth = true;
  layout->childForceExpandHeight = false;
  engine::RectTransform* above = UIElement(scene, "AdFreeArea", column);
  above->gameObject()->AddComponent<engine::LayoutElement>()->flexibleHeight = 1;
  engine::RectTransform* strip = UIElement(scene, "BlankSpaceForAd", column);
  strip->gameObject()->AddComponent<engine::LayoutElement>();
  strip->gameObject()->AddComponent<BlankSpaceForAd>()->canvas = engine::Ref<engine::Canvas>(parts.canvas);
}

}  // namespace

void BuildAds(MainSceneParts& parts) {
  engine::Scene& scene = parts.scene;
  auto* ads = scene.CreateGameObject("TapTapAds")->AddComponent<TapTap::TapTapAds>();
  ads->ApplySettings(services::Settings::Load());
  parts.uiControl->RewardAdPanel = BuildRewardAdPrompt(parts, ads);
  BuildBannerSpace(parts);

  // A free form of address for a watched video: it opens the own-word entry without its cost.
  engine::RectTransform* rt = Placed(scene, "FreeCallMeButton", parts.inGameUI, {0, 0}, kAdButtonSize, kAdButtonCorner);
  engine::Button* button = ButtonWithText(scene, rt, kAdColor, "免费称呼");
  auto* gate = rt->gameObject()->AddComponent<Ad::DoThisAfterAdButton>();
  gate->Tilte = "免费称呼";
  gate->Info = "看完一段广告，即可免费添加一个新的称呼";
  gate->OKText = "看广告";
  auto freeEntry = std::make_shared<UserTextInputPanelSetupData>("自定义称呼", "输入一个新的称呼", "", "确定", false, 0);
  gate->DoThis.AddPersistentListener([dialog = engine::Ref<GetUserTextInputDialog>(parts.ownWordDialogs.front()), freeEntry] {
    if (dialog) dialog->Show(freeEntry);
  });
  button->onClick.AddPersistentListener([gate = engine::Ref<Ad::DoThisAfterAdButton>(gate)] {
    if (gate) gate->DoThisAfterAd(false);
  });
}

}  // namespace scenes::main

namespace scenes {

void BuildMainScene(engine::Scene& scene) {
  using namespace main;
  MainSceneParts parts{scene};
  BuildCameras(parts);
  BuildUIRoot(parts);
  BuildTable(parts);
  BuildKnocker(parts);
  BuildKnockControls(parts);
  BuildCoins(parts);
  BuildPlayerSection(parts);
  BuildOnlineServices(parts);
  BuildCoinPusherEntry(parts);
  BuildAds(parts);

  // The own-word entries judge texts as the name dialog does (player area).
  for (GetUserTextInputDialog* dialog : parts.ownWordDialogs) dialog->textValidator = parts.nameDialog->textValidator;
}

void RegisterScenes(engine::Engine& engine) {
  engine::AnimationClip::RegisterLoader();
  engine::AudioContent::RegisterLoaders();
  engine::RenderContent::RegisterLoaders();
  CharacterFigure::RegisterLoader();
  KnockerSetup::RegisterLoader();
  Objects::Coin::CoinSetup::RegisterLoader();
  Common::GameFeature::GameFeatureList::RegisterLoader();
  Objects::Items::EconomyContent::RegisterLoaders();
  engine.RegisterScene(kMainScene, BuildMainScene);
  engine.RegisterScene(kCoinPusherScene, BuildCoinPusherScene);
}

}  // namespace scenes
