// The start-up panels: hidden at creation, the safety-policy panel on the data-ready signal, its
// button opening the game and playing the introduction on the first game only.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameUITestKit.h"
#include "UI/UIControl.h"
#include "engine/storage/Application.h"
#include "engine/ui/TutorialManager.h"
#include "game/UserData/PlayerDataTestKit.h"

namespace {

// The player record is written to a temporary folder that belongs to the fixture. It survives a
// scene reload within one test, which is how the second start finds the record of the first, and
// it is not shared between tests.
class StartupPanelsTest : public uitest::GameUITest {
 protected:
  StartupPanelsTest() { engine::Application::SetPersistentDataPath(folder.Path()); }
  // The path is cleared in the destructor body, before the folder member is destroyed, so the
  // application does not keep pointing at a folder that is gone.
  ~StartupPanelsTest() override { engine::Application::SetPersistentDataPath(""); }

  // Builds the root, the panels and the player data into the active scene (a new canvas when the
  // scene was reloaded).
  void BuildInto(engine::Scene& current) {
    if (!canvas) {
      canvasObject = current.CreateGameObject<engine::RectTransform>("Canvas");
      canvas = canvasObject->AddComponent<engine::Canvas>();
    }
    (void)current;
    policy = Element("SafetyPolicy", {0, 0}, {1080, 1920})->gameObject();
    Element("Text", {0, 0}, {100, 100}, policy->transform());
    policyButton = ButtonAt("Agree", {400, 200}, {300, 100}, policy->transform());
    inGame = Element("InGameUI", {0, 0}, {1080, 1920})->gameObject();
    root = scene().CreateGameObject("UIRoot")->AddComponent<UIControl>();
    root->SafetyPolicy = engine::Ref<engine::GameObject>(policy);
    root->InGameUI = engine::Ref<engine::GameObject>(inGame);
    root->UserDataInitCompleteEvent = engine::Ref<VoidEventChannelSO>(assets.ready);
    manager = player_test::BuildPlayerScene(scene(), assets, {.withKnocker = false}).manager;
  }
  void Build() {
    engine::ActivationBatch batch;
    BuildInto(scene());
  }
  // Unloads the scene (the record is saved) and builds it again (the record is loaded).
  void Reload() {
    // The old canvas goes away with its scene. Clearing the pointer makes BuildInto create a new
    // one instead of attaching the panels to a destroyed object.
    canvas = nullptr;
    engine.LoadScene("Startup", [this](engine::Scene& s) { BuildInto(s); });
  }
  engine::TutorialManager* Tutorial() const { return engine::FindObjectOfType<engine::TutorialManager>(); }

  test_support::TempFolder folder;
  player_test::PlayerAssets assets;
  engine::GameObject* policy = nullptr;
  engine::GameObject* inGame = nullptr;
  engine::Button* policyButton = nullptr;
  UIControl* root = nullptr;
  UserData::MyPlayerDataManager* manager = nullptr;
};

TEST_F(StartupPanelsTest, PanelThenGameAndTheIntroductionOnTheFirstGameOnly) {
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    if (start == 0) Build();
    else Reload();
    EXPECT_FALSE(policy->activeSelf());
    EXPECT_FALSE(inGame->activeSelf());
    // The two waits bracket the data-ready signal: the panel must still be hidden at 1.4 s and be
    // visible by 1.6 s.
    engine.RunFor(1.4f);
    EXPECT_FALSE(policy->activeSelf());
    engine.RunFor(0.2f);
    EXPECT_TRUE(policy->activeSelf());
    EXPECT_FALSE(inGame->activeSelf());

    // This is the centre of the Agree button: 400 + 300 / 2 = 550 and 200 + 100 / 2 = 250.
    Click({550, 250});
    EXPECT_TRUE(inGame->activeSelf());
    EXPECT_FALSE(policy->activeSelf());
    // The click clears the first-game flag. The record saved by the reload carries that over, so
    // the second start opens the game without the introduction.
    EXPECT_FALSE(manager->playerData()->isFirstTimeGame);
    engine::TutorialManager* tutorial = Tutorial();
    if (start == 0) {
      ASSERT_NE(tutorial, nullptr);
      EXPECT_TRUE(tutorial->isPlaying());
      EXPECT_EQ(tutorial->currentStage(), UIControl::kIntroStage);
      // The stage is ended before the reload, so that a manager found on the second start and
      // still playing can only mean a new introduction.
      tutorial->StopStage();
    } else {
      EXPECT_TRUE(tutorial == nullptr || !tutorial->isPlaying());
    }
  }
}

TEST_F(StartupPanelsTest, ASecondReadySignalShowsThePanelAgainWithOneHandler) {
  Build();
  engine.RunFor(2.0f);
  // The first signal has already come during the 2 s wait, so this is the second. The listener
  // count must stay at 1, or a single click would run the handler twice.
  assets.ready->RaiseEvent();
  EXPECT_EQ(policyButton->onClick.RuntimeListenerCount(), 1);
  Click({550, 250});
  EXPECT_TRUE(inGame->activeSelf());
  EXPECT_FALSE(policy->activeSelf());
  ASSERT_NE(Tutorial(), nullptr);
  EXPECT_TRUE(Tutorial()->isPlaying());
}

}  // namespace
