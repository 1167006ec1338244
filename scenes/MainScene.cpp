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
