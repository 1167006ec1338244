// The main scene in the real window: what the player sees at start (the coins a new player's
// table starts with among it), the knock button clicked with the mouse, and the name dialog
// filled by typing, all through SDL events.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "Objects/Coin/Coin.h"
#include "Objects/Knocker/Knocker.h"
#include "Objects/Knocker/KnockerData.h"
#include "Objects/Knocker/KnockerManager.h"
#include "UI/GetUserTextInputDialog.h"
#include "app/Program.h"
#include "app/window/DesktopWindow.h"
#include "engine/render/Material.h"
#include "engine/storage/Application.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TutorialManager.h"
#include "engine/ui/UIModule.h"
#include "WindowFixture.h"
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
