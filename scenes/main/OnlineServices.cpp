// The main scene's online services: the user-data manager (login), the rankings manager with
// the leaderboard screen and the button that opens it, and the text censor behind the name
// dialog.
#include "scenes/main/MainSections.h"

#include <iterator>
#include <memory>
#include <string>

#include "Plugins/UriImage/Script/RunTime/UriImage.h"
#include "TapTap/TapRankingsManager.h"
#include "TapTap/TapUserDataManager.h"
#include "TapTap/TextValidatorBaidu.h"
#include "UI/Rankings/RankItemUI.h"
#include "UI/Rankings/RankUI.h"
#include "engine/core/Prefab.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace scenes::main {
namespace {

constexpr int kLeaderboardTopN = 20;  // rows asked for from the top
constexpr int kLeaderboardButtonSlot = 1;  // in the top bar, left of the haptics switch
constexpr float kRankRowHeight = 130.0f;
constexpr float kRankRowSpacing = 16.0f;
constexpr Vector2 kRankPlaceSize{100.0f, 100.0f};
constexpr Vector2 kRankAvatarSize{100.0f, 100.0f};
constexpr Vector2 kRankNicknameSize{460.0f, 110.0f};
constexpr Vector2 kRankScoreSize{220.0f, 110.0f};
constexpr Color kRankUserRowColor{1.0f, 0.86f, 0.5f, 1.0f};
constexpr Color kRankOtherRowColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kRankPlaceColor{0.8f, 0.72f, 0.62f, 1.0f};
constexpr Color kRankMedalColors[] = {{0.98f, 0.75f, 0.15f, 1.0f}, {0.72f, 0.75f, 0.82f, 1.0f}, {0.82f, 0.5f, 0.25f, 1.0f}};
constexpr int kRankFontSize = 44;

// A one-pixel sprite of one colour (the row backgrounds).
engine::Ref<engine::Sprite> PlainSprite(MainSceneParts& parts, const char* name, Color color) {
  auto texture = std::make_shared<engine::Texture2D>(1, 1, name);
  texture->Fill(color);
  return parts.Own(engine::Sprite::Create(std::move(texture), engine::Rect(0, 0, 1, 1), Vector2(0.5f, 0.5f)));
}

engine::Label* Outlined(engine::Label* label) {
  label->outlineColor = kit::kCaptionOutline;
  label->outlineWidth = kit::kCaptionOutlineWidth;
  return label;
}

// A row: the place (a medal for the first three), the avatar, the nickname, the coins.
engine::Ref<engine::Prefab> BuildRankRowTemplate(MainSceneParts& parts) {
  const engine::Ref<engine::Sprite> userBg = PlainSprite(parts, "UserBg", kRankUserRowColor);
  const engine::Ref<engine::Sprite> otherBg = PlainSprite(parts, "NonUserBg", kRankOtherRowColor);
  auto build = [userBg, otherBg](engine::GameObject& root) {
    engine::Scene& scene = *root.scene();
    root.SetLayer(kUILayer);
    auto* rect = static_cast<engine::RectTransform*>(root.transform());
    rect->SetSizeDelta({0, kRankRowHeight});
    auto* layout = root.AddComponent<engine::LayoutElement>();
    layout->preferredHeight = kRankRowHeight;
    layout->flexibleWidth = 1;
    auto* item = root.AddComponent<UI::Rankings::RankItemUI>();
    item->bgImg = root.AddComponent<engine::Image>();
    item->UserBg = userBg;
    item->NonUserBg = otherBg;
    engine::RectTransform* place = Placed(scene, "Place", rect, {0, 0.5f}, kRankPlaceSize, {20, 0});
    auto* plate = place->gameObject()->AddComponent<engine::Image>();
    plate->SetSprite(kit::Shapes().disc);
    plate->SetColor(kRankPlaceColor);
    plate->raycastTarget = false;
    for (std::size_t i = 0; i < std::size(kRankMedalColors); ++i) {
      engine::RectTransform* medal = Stretched(scene, ("Medal" + std::to_string(i + 1)).c_str(), place);
      auto* disc = medal->gameObject()->AddComponent<engine::Image>();
      disc->SetSprite(kit::Shapes().disc);
      disc->SetColor(kRankMedalColors[i]);
      disc->raycastTarget = false;
      Outlined(TextOn(scene, medal, "Text", std::to_string(i + 1), kRankFontSize));
      item->ImageForRanks.emplace_back(medal->gameObject());
    }
    item->rankText = Outlined(TextOn(scene, place, "Rank", "", kRankFontSize));
    engine::RectTransform* avatar = Placed(scene, "Avatar", rect, {0, 0.5f}, kRankAvatarSize, {140, 0});
    item->avatar = avatar->gameObject()->AddComponent<Quenbrook::UriImage::UriImage>();
    item->nicknameText = Placed(scene, "Nickname", rect, {0, 0.5f}, kRankNicknameSize, {270, 0})
                             ->gameObject()->AddComponent<engine::Label>();
    item->nicknameText->fontSize = kRankFontSize;
    item->nicknameText->alignment = engine::TextAnchor::MiddleLeft;
    item->nicknameText->wrap = false;
    item->nicknameText->SetColor(kit::kPanelTextColor);
    item->scoreText = Placed(scene, "Score", rect, {1, 0.5f}, kRankScoreSize, {-24, 0})->gameObject()->AddComponent<engine::Label>();
    item->scoreText->fontSize = kRankFontSize;
    item->scoreText->alignment = engine::TextAnchor::MiddleRight;
    item->scoreText->SetColor(kit::kPanelTextColor);
    kit::CoinIcon(Placed(scene, "Coin", rect, {1, 0.5f}, {56, 56}, {-24 - kRankScoreSize.x - 8, 0}));
  };
  return parts.Own(std::make_shared<engine::Prefab>("RankItem", build, engine::Prefab::RootOn<engine::RectTransform>{}));
}

// The leaderboard screen: a page whose body scrolls the rows, and the loading view over them.
UI::Rankings::RankUI* BuildRankScreen(MainSceneParts& parts) {
  engine::Scene& scene = parts.scene;
  const kit::Page page = kit::BuildPage(scene, "RankUI", parts.canvas->transform(), "排行榜");
  auto* screen = page.root->gameObject()->AddComponent<UI::Rankings::RankUI>();
  parts.closeControls.push_back(page.close);
  page.body->gameObject()->AddComponent<engine::RectMask>();
  auto* scroll = page.body->gameObject()->AddComponent<engine::ScrollRect>();
  engine::RectTransform* rows = UIElement(scene, "Rows", page.body);
  rows->SetAnchors({0, 1}, {1, 1});
  rows->SetPivot({0.5f, 1});
  rows->SetSizeDelta({0, 0});
  rows->SetAnchoredPosition({0, 0});
  auto* list = rows->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  list->spacing = kRankRowSpacing;
  list->childControlWidth = true;
  list->childForceExpandHeight = false;
  list->childAlignment = engine::TextAnchor::UpperCenter;
  rows->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = engine::Ref<engine::RectTransform>(rows);
  scroll->viewport = engine::Ref<engine::RectTransform>(page.body);
  screen->parentTransform = rows;
  screen->rankItemUIPrefab = BuildRankRowTemplate(parts);
  engine::RectTransform* loading = Stretched(scene, "RankLoading", page.body);
  loading->gameObject()->AddComponent<engine::Image>()->SetColor(kit::kScreenColor);
  TextOn(scene, loading, "Text", "加载中...", kit::kTitleFontSize, kit::kHintTextColor);
  screen->LoadingScreen = loading->gameObject();
  page.root->gameObject()->SetActive(false);
  return screen;
}

}  // namespace

void BuildOnlineServices(MainSceneParts& parts) {
  engine::Scene& scene = parts.scene;
  auto* users = scene.CreateGameObject("TapUserDataManager")->AddComponent<TapTap::TapUserDataManager>();
  auto* rankings = scene.CreateGameObject("RankingsManager")->AddComponent<TapTap::TapRankingsManager>();
  rankings->userDataManager = engine::Ref<UserData::MyUserDataManager>(users);
  parts.uiControl->rankUI = BuildRankScreen(parts);

  engine::Button* button = TopButton(parts, "LeaderboardButton", kLeaderboardButtonSlot, kit::kBlueButtonColor, "排行");
  button->onClick.AddPersistentListener([rankings = engine::Ref<TapTap::TapRankingsManager>(rankings)] {
    if (rankings) rankings->UploadScoreAndCheckRank(kLeaderboardTopN);
  });

  auto* censor = scene.CreateGameObject("TextValidator")->AddComponent<TapTap::TextValidatorBaidu>();
  parts.nameDialog->textValidator = engine::Ref<TextValidator>(censor);
}

}  // namespace scenes::main
