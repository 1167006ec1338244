// The main scene in the real window, driven through SDL events as a player drives it: what the
// player sees at start (the coins a new player's table starts with among it), the knock button
// clicked with the mouse, the name dialog filled by typing, presses on the UI that never reach
// the world behind it, dialogs that take every press, the retry panel after a rejected word, the
// name card, the unlocked features and the toasts as they show on screen.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Common/GameFeature/GameFeatureCube.h"
#include "Common/GameFeature/GameFeatureList.h"
#include "Common/Utils/ScreenLogger.h"
#include "Objects/Coin/Coin.h"
#include "Objects/Coin/CoinSpawner.h"
#include "Objects/Knocker/Knocker.h"
#include "Objects/Knocker/KnockerData.h"
#include "Objects/Knocker/KnockerManager.h"
#include "UI/GetUserTextInputDialog.h"
#include "app/Program.h"
#include "app/window/DesktopWindow.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/storage/Application.h"
#include "engine/storage/Resources.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/FloatingText.h"
#include "engine/ui/FloatingTextTemplate.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/TutorialManager.h"
#include "engine/ui/UIModule.h"
#include "WindowFixture.h"
#include "scenes/MainChannels.h"
#include "scenes/MainSceneKit.h"

namespace {

class MainSceneWindowTest : public windowtest::WindowFixture<scenetest::MainSceneTest> {
 protected:
  MainSceneWindowTest() { KnockerManager::Instance()->InitKnockers({KnockerData::CreateDefault()}); }

  // Opens the game as a player does: waits for the safety-policy panel, clicks its button and
  // ends the introduction tutorial.
  void OpenGame() {
    Frames(100);
    Click(ScreenPointOf("AgreeButton"));
    if (auto* tutorial = engine::FindObjectOfType<engine::TutorialManager>()) tutorial->StopStage();
  }
  // Text typed into the focused field (committed), or the IME's text being composed, as SDL
  // delivers them.
  void Type(const char* text, Uint32 type = SDL_TEXTINPUT) {
    SDL_Event e{};
    e.type = type;
    char* into = type == SDL_TEXTINPUT ? e.text.text : e.edit.text;
    std::snprintf(into, sizeof e.text.text, "%s", text);
    SDL_PushEvent(&e);
    Frames(2);
  }
  void Compose(const char* text) { Type(text, SDL_TEXTEDITING); }
  void Key(SDL_Keycode key) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.keysym.sym = key;
      SDL_PushEvent(&e);
      Frames(1);
    }
  }
  engine::Rect RectOf(const std::string& name) { return ScreenRectOf(Find(name)->transform()); }
  engine::Rect RectIn(const std::string& under, const std::string& path) {
    engine::Transform* t = Find(under)->transform()->Find(path);
    EXPECT_NE(t, nullptr) << under << "/" << path;
    return t ? ScreenRectOf(t) : engine::Rect{};
  }
  engine::Label* LabelIn(const std::string& under, const std::string& path) {
    engine::Transform* t = Find(under)->transform()->Find(path);
    EXPECT_NE(t, nullptr) << under << "/" << path;
    return t ? t->gameObject()->GetComponentInChildren<engine::Label>() : nullptr;
  }
  // A point on the world camera's ray through a screen point, depth metres in front of it.
  static engine::Vector3 WorldBehind(engine::Vector2 screen, float depth) {
    return engine::Camera::main()->ScreenToWorldPoint({screen.x, screen.y, depth});
  }
  // The draw-list rectangle of the text item showing text.
  engine::Rect TextRect(const std::string& text) {
    for (const engine::UIDrawItem& item : engine.GetModule<engine::UIModule>().drawList())
      if (item.kind == engine::UIDrawItem::Kind::Text && item.text == text)
        return {item.corners[0], item.corners[2] - item.corners[0]};
    ADD_FAILURE() << "no text " << text;
    return {};
  }
};

// Pixels in r at least 0.3 brighter (in their red, green and blue sum) than r's darkest pixel:
// the strokes of a light text on its panel.
int TextPixels(const engine::Texture2D& shot, engine::Rect r) {
  float darkest = 3.0f;
  std::vector<float> sums;
  for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
    for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
      const engine::Color c = shot.GetPixel(x, y);
      sums.push_back(c.r + c.g + c.b);
      darkest = std::min(darkest, sums.back());
    }
  return static_cast<int>(std::count_if(sums.begin(), sums.end(), [&](float s) { return s > darkest + 0.9f; }));
}

float Difference(const engine::Color& a, const engine::Color& b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

engine::Rect Clamped(engine::Rect r, const engine::Texture2D& shot) {
  return engine::Rect::MinMaxRect(std::max(0.0f, r.xMin()), std::max(0.0f, r.yMin()), std::min(static_cast<float>(shot.width()), r.xMax()),
                                  std::min(static_cast<float>(shot.height()), r.yMax()));
}

// The colour most pixels of r show (counted in steps of 1/16 per channel).
engine::Color Background(const engine::Texture2D& shot, engine::Rect r) {
  r = Clamped(r, shot);
  std::map<std::tuple<int, int, int>, std::pair<int, engine::Color>> bins;
  for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
    for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
      const engine::Color c = shot.GetPixel(x, y);
      auto& bin = bins[{static_cast<int>(c.r * 16), static_cast<int>(c.g * 16), static_cast<int>(c.b * 16)}];
      ++bin.first;
      bin.second = c;
    }
  std::pair<int, engine::Color> best{0, {}};
  for (const auto& [key, bin] : bins)
    if (bin.first > best.first) best = bin;
  return best.second;
}

// Where r shows ink: pixels near the ink's colour and unlike r's background (a text the colour
// of its background shows none). Returns their count and the height of the rows holding them.
struct Ink {
  int pixels = 0;
  int height = 0;
};
Ink InkIn(const engine::Texture2D& shot, engine::Rect r, engine::Color ink) {
  r = Clamped(r, shot);
  const engine::Color background = Background(shot, r);
  Ink found;
  int top = -1, bottom = -1;
  for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
    for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
      const engine::Color c = shot.GetPixel(x, y);
      if (Difference(c, ink) > 0.15f || Difference(c, background) < 0.3f) continue;
      ++found.pixels;
      if (bottom < 0) bottom = y;
      top = y;
    }
  found.height = bottom < 0 ? 0 : top - bottom + 1;
  return found;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// The hue of a lit colour: its components over their sum.
void ExpectHue(const engine::Color& seen, const engine::Color& material, const char* what) {
  const float s = seen.r + seen.g + seen.b, m = material.r + material.g + material.b;
  ASSERT_GT(s, 0.05f) << what;
  EXPECT_NEAR(seen.r / s, material.r / m, 0.08f) << what;
  EXPECT_NEAR(seen.g / s, material.g / m, 0.08f) << what;
}

TEST_F(MainSceneWindowTest, AtStartTheCharacterTableCounterAndChineseLabelsAreDrawn) {
  OpenGame();
  Frames(20);
  const auto picture = Screenshot();
  const engine::Texture2D& shot = *picture;
  ASSERT_EQ(shot.width(), scenetest::kScreenWidth);

  // Table and character where the main camera puts them, in their materials' hues.
  auto* table = Find("Table")->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(table, nullptr);
  // A point of the table's top beside the character, clear of the buttons over it.
  const engine::Vector2 tableTop = ScreenPointOf(table->transform()->position() + engine::Vector3(-0.1f, 0.02f, -0.1f));
  ASSERT_TRUE(engine.GetModule<engine::UIModule>().RaycastAll(tableTop).empty()) << tableTop.x << "," << tableTop.y;
  ExpectHue(shot.GetPixel(static_cast<int>(tableTop.x), static_cast<int>(tableTop.y)), table->sharedMaterial()->color(), "table");
  auto* body = Find("Character")->GetComponentInChildren<engine::SkinnedMeshRenderer>();
  ASSERT_NE(body, nullptr);
  const engine::Vector3 centre = body->transform()->localToWorldMatrix().MultiplyPoint3x4(body->sharedMesh->bounds().center);
  const engine::Vector2 bodyAt = ScreenPointOf(centre);
  ExpectHue(shot.GetPixel(static_cast<int>(bodyAt.x), static_cast<int>(bodyAt.y)), body->sharedMaterial()->color(), "character");

  // The coin counter's digits (a new player's 20 coins) and a Chinese caption have text pixels.
  EXPECT_GT(TextPixels(shot, TextRect("20")), 40);
  EXPECT_GT(TextPixels(shot, TextRect("磕")), 80);
}

TEST_F(MainSceneWindowTest, TheFirstFrameOfANewPlayerShowsCoinsLyingOnTheTable) {
  Frames(1);
  const auto picture = Screenshot();
  const engine::Texture2D& shot = *picture;
  const std::vector<Objects::Coin::Coin*> coins = engine::FindObjectsOfType<Objects::Coin::Coin>();
  ASSERT_GE(coins.size(), 3u);
  const engine::Color gold = coins.front()->GetComponentInChildren<engine::MeshRenderer>()->sharedMaterial()->color();
  for (Objects::Coin::Coin* coin : coins) {
    const engine::Vector3 at = coin->transform()->position();
    SCOPED_TRACE(testing::Message() << at.x << "," << at.z);
    // The coin's middle in its gold, brighter than the table just past its rim.
    const engine::Vector2 middle = ScreenPointOf(at);
    const engine::Vector2 beside = ScreenPointOf(at + engine::Vector3(0.025f, 0.0f, 0.0f));
    const engine::Color seen = shot.GetPixel(static_cast<int>(middle.x), static_cast<int>(middle.y));
    const engine::Color table = shot.GetPixel(static_cast<int>(beside.x), static_cast<int>(beside.y));
    ExpectHue(seen, gold, "coin");
    EXPECT_GT(seen.r + seen.g + seen.b, table.r + table.g + table.b + 0.3f) << "the coin stands out from the table";
  }
}

TEST_F(MainSceneWindowTest, ClickingTheKnockButtonWithTheMouseCountsKnocks) {
  OpenGame();
  auto* knocker = Get<Knocker>("Knocker");
  const engine::Vector2 button = ScreenPointOf("KnockButton");
  int best = 0;
  for (int i = 0; i < 40 && best == 0; ++i) {
    Click(button);
    best = std::max(best, knocker->CurKnockNumInt());
  }
  EXPECT_GT(best, 0);
}

TEST_F(MainSceneWindowTest, TypingFillsTheNameDialog) {
  Frames(2);
  Get<GetUserTextInputDialog>("GetUserTextInputDialog")->Show();
  Frames(5);
  engine::InputField* field = Find("GetUserTextInputDialog")->GetComponentInChildren<engine::InputField>();
  ASSERT_NE(field, nullptr);
  Click(ScreenPointOf(field->gameObject()->name()));
  ASSERT_TRUE(field->isFocused());
  for (const char* text : {"小", "明"}) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
    SDL_PushEvent(&e);
  }
  Frames(2);
  EXPECT_EQ(field->text(), "小明");
  const auto shot = Screenshot();
  EXPECT_GT(TextPixels(*shot, TextRect("小明")), 80) << "the typed name is drawn";
  // The typed text shows inside the field in the text's colour, which reads on the field; the
  // IME's composition shows after it until committed.
  const engine::Rect fieldRect = ScreenRectOf(field->transform());
  const int typed = InkIn(*shot, fieldRect, field->textComponent->color()).pixels;
  EXPECT_GT(typed, 150);
  Compose("hong");
  const int composing = InkIn(*Screenshot(), fieldRect, field->textComponent->color()).pixels;
  EXPECT_GT(composing, typed + 100);
  EXPECT_EQ(field->text(), "小明");
}

// A press on a button casts nothing into the world: a coin behind the leaderboard button and a
// feature cube behind the inventory button stay where they are while the screens open.
TEST_F(MainSceneWindowTest, ATapOnAButtonReachesNeitherTheCoinNorTheCubeBehindIt) {
  OpenGame();
  auto keepBehind = [](engine::GameObject* go, engine::Vector2 screen) {
    go->GetComponentInChildren<engine::Rigidbody>()->SetIsKinematic(true);
    go->transform()->SetPosition(WorldBehind(screen, 1.0f));
  };
  engine::GameObject* coin = Get<Objects::Coin::CoinSpawner>("CoinSpawner")->Spawn();
  keepBehind(coin, ScreenPointOf("LeaderboardButton"));
  scenes::MainChannels::Get().KnockCountChannel->RaiseEvent(3);  // the lanterns' cube drops
  auto* cube = engine::FindObjectOfType<GameFeatureCube>();
  ASSERT_NE(cube, nullptr);
  keepBehind(cube->gameObject(), ScreenPointOf("InventoryButton"));
  Frames(2);

  Click(ScreenPointOf("LeaderboardButton"));
  EXPECT_TRUE(Find("RankUI")->activeSelf());
  Frames(10);
  EXPECT_FALSE(coin->GetComponent<Objects::ICollectable>()->hasCollected());
  Find("RankUI")->SetActive(false);
  Click(ScreenPointOf("InventoryButton"));
  EXPECT_TRUE(Find("InventoryUI")->activeSelf());
  EXPECT_TRUE(cube->gameObject()->activeSelf());
  EXPECT_FALSE(cube->hasCollected());
  EXPECT_FALSE(Find("LanternLeft")->activeSelf()) << "nothing unlocked";
}

// With a dialog open, a press anywhere outside it changes nothing behind it; Escape closes it.
TEST_F(MainSceneWindowTest, APressOutsideAnOpenDialogChangesNothingBehindIt) {
  OpenGame();
  Click(ScreenPointOf("NewCallMeDialogButton"));
  ASSERT_TRUE(Find("NewCallMeDialog")->transform()->Find("UserTextInputPanel")->gameObject()->activeSelf());
  auto* knocker = Get<Knocker>("Knocker");
  for (const char* behind : {"KnockButton", "ShopButton", "LeaderboardButton", "IdleButton", "HapticsSwitch"}) Click(ScreenPointOf(behind));
  Frames(30);
  EXPECT_FALSE(knocker->isKnock) << "the knock button did not knock";
  EXPECT_FALSE(knocker->isLazy);
  EXPECT_FALSE(Find("ShopUI")->activeSelf());
  EXPECT_FALSE(Find("RankUI")->activeSelf());
  EXPECT_TRUE(Find("NewCallMeDialog")->transform()->Find("UserTextInputPanel")->gameObject()->activeSelf());
  Key(SDLK_ESCAPE);  // as on a desktop, Escape closes it
  EXPECT_FALSE(Find("NewCallMeDialog")->transform()->Find("UserTextInputPanel")->gameObject()->activeSelf());
}

// A rejected word is retried on the entry's default set-up: its title, hint, the price on the
// cost button and the close mark all show.
TEST_F(MainSceneWindowTest, ARejectedWordIsRetriedOnAPanelWithTitleHintPriceAndClose) {
  OpenGame();
  Click(ScreenPointOf("NewCallMeDialogButton"));
  Click(RectIn("NewCallMeDialog", "UserTextInputPanel/InputField").center());
  Type("傻逼");
  Click(RectIn("NewCallMeDialog", "UserTextInputPanel/CostButton").center());
  ASSERT_EQ(LabelIn("NewCallMeDialog", "InfoDisplayPanel/Title")->text(), "不合规");
  Click(RectIn("NewCallMeDialog", "InfoDisplayPanel/OKButton").center());
  Frames(2);
  const auto shot = Screenshot();
  for (const char* part : {"UserTextInputPanel/Title", "UserTextInputPanel/Hint", "UserTextInputPanel/CostButton",
                           "UserTextInputPanel/CloseButton"}) {
    SCOPED_TRACE(part);
    engine::Label* label = LabelIn("NewCallMeDialog", part);
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->text().empty());
    EXPECT_GT(InkIn(*shot, ScreenRectOf(label->transform()), label->color()).pixels, 25);
  }
  EXPECT_NE(LabelIn("NewCallMeDialog", "UserTextInputPanel/CostButton/Price")->text().find("10"), std::string::npos);
}

// The name card reads above the character (a text at least 24 pixels high) and lies in the
// world, under the screens.
TEST_F(MainSceneWindowTest, TheNameCardReadsAboveTheCharacterAndHidesBehindTheScreens) {
  OpenGame();
  Frames(5);
  engine::Label* name = Get<engine::Label>("Name");
  ASSERT_EQ(name->text(), "小可爱");
  const engine::Rect card = ScreenRectOf(name->transform());
  const Ink ink = InkIn(*Screenshot(), card, name->color());
  EXPECT_GE(ink.height, 24);
  EXPECT_GT(ink.pixels, 200);
  const engine::Vector2 head = ScreenPointOf(Find("Character")->transform()->position() + engine::Vector3(0, 0.2f, 0));
  EXPECT_GT(card.yMin(), head.y) << "above the character";

  // With the shop open, the card's place shows the same pixels whether the card is there or not.
  Click(ScreenPointOf("ShopButton"));
  const auto withCard = Screenshot();
  Find("NameCard")->SetActive(false);
  const auto withoutCard = Screenshot();
  int shown = 0;
  for (int y = static_cast<int>(card.yMin()); y < static_cast<int>(card.yMax()); ++y)
    for (int x = static_cast<int>(card.xMin()); x < static_cast<int>(card.xMax()); ++x)
      shown += Difference(withCard->GetPixel(x, y), withoutCard->GetPixel(x, y)) > 0.02f ? 1 : 0;
  EXPECT_EQ(shown, 0) << "the shop covers it";
}

// Every feature, once unlocked, stays inside the view at each screen shape the game supports,
// small, and clear of the coin counter and the buttons.
TEST_F(MainSceneWindowTest, EveryUnlockedFeatureStaysInViewSmallAndClearOfTheControls) {
  OpenGame();
  const auto list = engine::Resources::Load<Common::GameFeature::GameFeatureList>("Features/GameFeatures");
  ASSERT_TRUE(list);
  for (const auto& feature : list->features) scenes::MainChannels::Get().FeatureUnlockRequestChannel->RaiseEvent(feature.name);
  Frames(60);  // the effects are under way
  for (auto [width, height] : {std::pair{540, 960}, std::pair{720, 960}, std::pair{450, 1000}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    SDL_SetWindowSize(window->window(), width, height);
    Frames(3);
    ASSERT_EQ(engine::Screen::width(), width);
    ASSERT_EQ(engine::Screen::height(), height);
    std::vector<engine::Rect> controls{RectOf("CoinCount")};
    for (engine::Button* b : Find("InGameUI")->GetComponentsInChildren<engine::Button>(false)) controls.push_back(ScreenRectOf(b->transform()));
    for (const auto& feature : list->features)
      for (const auto& object : feature.objects) {
        SCOPED_TRACE(object.name);
        engine::GameObject* go = Find(object.name);
        ASSERT_TRUE(go->activeInHierarchy());
        // The object's box, grown by how far its particles reach (their size and travel).
        const engine::Bounds mesh = go->GetComponent<engine::MeshFilter>()->sharedMesh->bounds();
        const engine::Matrix4x4 toWorld = go->transform()->localToWorldMatrix();
        float reach = 0.0f;
        if (auto* effect = go->GetComponent<engine::ParticleSystem>())
          reach = effect->startSize + effect->startSpeed * effect->startLifetime;
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (int corner = 0; corner < 8; ++corner) {
          const engine::Vector3 e = mesh.extents;
          const engine::Vector3 local = mesh.center + engine::Vector3(corner & 1 ? e.x : -e.x, corner & 2 ? e.y : -e.y, corner & 4 ? e.z : -e.z);
          const engine::Vector3 world = toWorld.MultiplyPoint3x4(local);
          for (int grow = 0; grow < 8; ++grow) {
            const engine::Vector3 p = world + engine::Vector3(grow & 1 ? reach : -reach, grow & 2 ? reach : -reach, grow & 4 ? reach : -reach);
            const engine::Vector2 screen = ScreenPointOf(p);
            x0 = std::min(x0, screen.x), y0 = std::min(y0, screen.y), x1 = std::max(x1, screen.x), y1 = std::max(y1, screen.y);
          }
        }
        const engine::Rect bounds = engine::Rect::MinMaxRect(x0, y0, x1, y1);
        EXPECT_GE(bounds.xMin(), 0.0f);
        EXPECT_GE(bounds.yMin(), 0.0f);
        EXPECT_LE(bounds.xMax(), static_cast<float>(width));
        EXPECT_LE(bounds.yMax(), static_cast<float>(height));
        EXPECT_LT(bounds.width * bounds.height, static_cast<float>(width * height) / 10.0f);
        for (const engine::Rect& control : controls) EXPECT_FALSE(Overlap(bounds, control));
      }
  }
}

// Toasts that come together (putting one word away and equipping another, tapped one after the
// other) never cover each other: in no frame do two toasts' rectangles meet on screen.
TEST_F(MainSceneWindowTest, ToastsNeverOverlapOnScreen) {
  OpenGame();
  // A second form of address: bought in the shop; in the inventory the first one is put away
  // and the new one equipped.
  Click(ScreenPointOf("ShopButton"));
  Click(ScreenPointOf(Find("ShopTabContainer_CallMe")->transform()->Find("Content")->GetChild(0)));
  Click(RectIn("BuyPanel", "Add").center());
  Click(RectIn("BuyPanel", "Confirm").center());
  Frames(40);
  Click(RectIn("ShopUI", "Message/OKButton").center());
  Click(RectIn("ShopUI", "ShopUICloseButton").center());
  Click(ScreenPointOf("InventoryButton"));
  engine::Transform* callMe = Find("TabContainer_CallMe")->transform()->Find("Content");
  Click(ScreenPointOf(callMe->GetChild(0)));
  Click(ScreenPointOf(callMe->GetChild(callMe->childCount() - 1)));
  auto* toast = ScreenLogger::Instance()->textPrefab.Get();
  int mostAtOnce = 0;
  for (int step = 0; step < 150; ++step) {
    std::vector<engine::Rect> shown;
    for (engine::FloatingText* t : toast->Instances())
      if (t->inUse() && !t->leftText().empty()) shown.push_back(ScreenRectOf(t->transform()));
    mostAtOnce = std::max(mostAtOnce, static_cast<int>(shown.size()));
    for (size_t i = 0; i < shown.size(); ++i)
      for (size_t j = i + 1; j < shown.size(); ++j) EXPECT_FALSE(Overlap(shown[i], shown[j])) << "frame " << step;
    Frames(1);
  }
  EXPECT_GE(mostAtOnce, 2) << "the equip road shows two toasts at once";
}

TEST_F(MainSceneWindowTest, ClosingTheWindowWritesThePlayerSave) {
  Frames(150);  // start-up: the player data is ready and first saved
  const std::string save = dir / "data/playerData.json";
  ASSERT_TRUE(std::filesystem::exists(save));
  std::filesystem::remove(save);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  app::Options run = options;
  run.frames = 600;
  EXPECT_LT(app::RunFrames(engine, run, nullptr, *window), 600);
  EXPECT_TRUE(engine.HasQuit());
  EXPECT_TRUE(std::filesystem::exists(save)) << "the ordered quit saved the player";
}

}  // namespace
