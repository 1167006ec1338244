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
#include "engine/ui/VerticalLayoutGroup.h"

namespace scenes::main {
namespace {

constexpr int kLeaderboardTopN = 20;  // rows asked for from the top
// Slot 4 puts the button at 160 + 4 * 170 = 840 above the bottom, because the player section
// already takes slots 0 to 3. A slot used twice would stack two buttons on one spot.
constexpr int kLeaderboardButtonSlot = 4;  // in the side column, above the own-word entries
constexpr Vector2 kRankPanelSize{1000.0f, 1500.0f};
constexpr Vector2 kRankRowSize{940.0f, 130.0f};
// Added between rows by the list's layout group, so rows repeat every 130 + 14 = 144 pixels.
constexpr float kRankRowSpacing = 14.0f;
constexpr Vector2 kRankListSize{940.0f, 1220.0f};
constexpr Vector2 kRankPlaceSize{120.0f, 120.0f};
constexpr Vector2 kRankAvatarSize{110.0f, 110.0f};
constexpr Vector2 kRankNicknameSize{420.0f, 110.0f};
constexpr Vector2 kRankScoreSize{240.0f, 110.0f};
constexpr Vector2 kRankCloseSize{100.0f, 100.0f};
constexpr Color kRankUserRowColor{0.85f, 0.65f, 0.2f, 1.0f};
constexpr Color kRankOtherRowColor{0.22f, 0.22f, 0.26f, 1.0f};
// The number of entries decides how many medals a row gets. With three colours the row template
// makes Medal1 to Medal3; a fourth colour would add a Medal4 without other changes.
constexpr Color kRankMedalColors[] = {{0.98f, 0.8f, 0.2f, 1.0f}, {0.78f, 0.8f, 0.85f, 1.0f}, {0.8f, 0.5f, 0.25f, 1.0f}};
constexpr int kRankFontSize = 44;
constexpr int kRankTitleFontSize = 64;

// A one-pixel sprite of one colour (the row backgrounds).
engine::Ref<engine::Sprite> PlainSprite(MainSceneParts& parts, const char* name, Color color) {
  // One pixel is enough because the row's image stretches it, and a flat colour looks the same at
  // any size. The sprite takes over the texture, and Own keeps the sprite alive for the run, so
  // the returned Ref stays valid after this function ends.
  auto texture = std::make_shared<engine::Texture2D>(1, 1, name);
  texture->Fill(color);
  return parts.Own(engine::Sprite::Create(std::move(texture), engine::Rect(0, 0, 1, 1), Vector2(0.5f, 0.5f)));
}

// Makes the prefab from which the leaderboard's rows are created. The work sits in a build
// function that receives a bare root object and fills it, so the texts here are left empty for the
// row component to set. The two background sprites are made once and shared by the rows.
engine::Ref<engine::Prefab> BuildRankRowTemplate(MainSceneParts& parts) {
  const engine::Ref<engine::Sprite> userBg = PlainSprite(parts, "UserBg", kRankUserRowColor);
  const engine::Ref<engine::Sprite> otherBg = PlainSprite(parts, "NonUserBg", kRankOtherRowColor);
  // Captures the two Refs by value and takes the scene from the root, so it can still run after
  // this function has returned. Capturing parts or the locals by reference would leave it
  // dangling.
  auto build = [userBg, otherBg](engine::GameObject& root) {
    engine::Scene& scene = *root.scene();
    root.SetLayer(kUILayer);
    // This cast holds because the prefab is created with RootOn<RectTransform>. With a plain
    // transform as the root it would be undefined behaviour.
    auto* rect = static_cast<engine::RectTransform*>(root.transform());
    rect->SetSizeDelta(kRankRowSize);
    auto* layout = root.AddComponent<engine::LayoutElement>();
    // The list's layout group reads a child's preferred size, so the row size is given here as
    // well as in the size delta.
    layout->preferredWidth = kRankRowSize.x;
    layout->preferredHeight = kRankRowSize.y;
    auto* item = root.AddComponent<UI::Rankings::RankItemUI>();
    item->bgImg = root.AddComponent<engine::Image>();
    item->UserBg = userBg;
    item->NonUserBg = otherBg;
    engine::RectTransform* place = Placed(scene, "Place", rect, {0, 0.5f}, kRankPlaceSize, {20, 0});
    // Medals are stored in order of place: i = 0 makes "Medal1" with the text "1" and puts it at
    // ImageForRanks[0]. They all fill the same square, so they lie on top of each other and on the
    // spot of the rank text.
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

// Builds the leaderboard under the canvas: a panel with a title, the list that receives the rows,
// a loading cover and a close button. It connects the list, row template and cover to the RankUI
// component and returns that component with the screen hidden.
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
  // Rows keep their preferred height of 130; with expansion on, a short list would be spread over
  // the whole 1220 pixels.
  list->childForceExpandHeight = false;
  list->childAlignment = engine::TextAnchor::UpperCenter;
  screen->parentTransform = rows;
  screen->rankItemUIPrefab = BuildRankRowTemplate(parts);
  // Stretched over the whole panel and made after the title and rows, so that it can cover them
  // while a ranking is loading. The close button is made after it to stay reachable.
  engine::RectTransform* loading = Stretched(scene, "RankLoading", panel);
  loading->gameObject()->AddComponent<engine::Image>()->SetColor(kPanelColor);
  TextOn(scene, loading, "Text", "加载中...", kRankTitleFontSize);
  screen->LoadingScreen = loading->gameObject();
  engine::Button* close = ButtonWithText(scene, Placed(scene, "RankCloseButton", panel, {1, 1}, kRankCloseSize, {0, 0}), kPanelColor, "X");
  // The Ref is tested before use, so a click does nothing once the screen object is gone. Closing
  // just hides the screen, so its objects are kept for the next opening.
  close->onClick.AddPersistentListener([screenObject = engine::Ref<engine::GameObject>(root->gameObject())] {
    if (screenObject) screenObject->SetActive(false);
  });
  root->gameObject()->SetActive(false);
  return screen;
}

}  // namespace

// Needs the UI root section to have run: uiControl, canvas, inGameUI and nameDialog are used
// without a null check.
void BuildOnlineServices(MainSceneParts& parts) {
  engine::Scene& scene = parts.scene;
  auto* users = scene.CreateGameObject("TapUserDataManager")->AddComponent<TapTap::TapUserDataManager>();
  auto* rankings = scene.CreateGameObject("RankingsManager")->AddComponent<TapTap::TapRankingsManager>();
  // The rankings manager sees the login through the general user-data type, so it is not tied to
  // this particular service.
  rankings->userDataManager = engine::Ref<UserData::MyUserDataManager>(users);
  parts.uiControl->rankUI = BuildRankScreen(parts);

  engine::Button* button = SideButton(parts, "LeaderboardButton", kLeaderboardButtonSlot, "排行");
  // The click asks the rankings manager to upload and check the rank; this listener does not
  // switch the screen on itself.
  button->onClick.AddPersistentListener([rankings = engine::Ref<TapTap::TapRankingsManager>(rankings)] {
    if (rankings) rankings->UploadScoreAndCheckRank(kLeaderboardTopN);
  });

  auto* censor = scene.CreateGameObject("TextValidator")->AddComponent<TapTap::TextValidatorBaidu>();
  // Stored as the base type TextValidator, so another validator can take its place without a
  // change to the dialog.
  parts.nameDialog->textValidator = engine::Ref<TextValidator>(censor);
}

}  // namespace scenes::main
