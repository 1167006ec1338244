// The tutorial overlay: stages from the stages file, tap / click / wait steps, the hole over the
// target, and the shipped introduction stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestScene.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/TutorialManager.h"

namespace {

using engine::TutorialManager;
using engine::TutorialStage;

class TutorialTest : public uitest::UITestScene {
 protected:
  TutorialTest() {
    knock = ButtonAt("KnockButton", {440, 200}, {200, 200});
    knock->onClick.AddListener(knock, [this] { ++knocks; });
    other = ButtonAt("Other", {100, 1500}, {200, 200});
    other->onClick.AddListener(other, [this] { ++others; });
  }
  TutorialManager* Play(const std::string& json) {
    TutorialManager* tm = TutorialManager::Instance();
    tm->SetStages(TutorialStage::Parse(json));
    tm->onStageFinished.AddListener(tm, [this](std::string s) { finished.push_back(s); });
    EXPECT_TRUE(tm->PlayStage("Intro", true));
    return tm;
  }
  engine::Button* knock = nullptr;
  engine::Button* other = nullptr;
  int knocks = 0;
  int others = 0;
  std::vector<std::string> finished;
};

constexpr const char* kStages = R"({"stages":[{"name":"Intro","steps":[
  {"text":"第一步","advance":"tap"},
  {"text":"点击敲击","target":"KnockButton","advance":"click"},
  {"text":"稍等","advance":"wait","seconds":1}]}]})";

TEST_F(TutorialTest, StepsAdvanceByTapByClickingTheTargetAndByWaiting) {
  TutorialManager* tm = Play(kStages);
  EXPECT_TRUE(tm->isPlaying());
  EXPECT_EQ(tm->currentText(), "第一步");

  Click({200, 1600});  // a tap anywhere moves on; the button under it gets nothing
  EXPECT_EQ(tm->currentStepIndex(), 1);
  EXPECT_EQ(others, 0);

  Click({200, 1600});  // outside the hole: blocked
  Click({900, 900});
  EXPECT_EQ(tm->currentStepIndex(), 1);
  EXPECT_EQ(others, 0);
  Click({540, 300});  // the highlighted button works and moves the tutorial on
  EXPECT_EQ(knocks, 1);
  EXPECT_EQ(tm->currentText(), "稍等");

  Click({540, 300});  // a wait step ignores presses
  EXPECT_EQ(knocks, 1);
  engine.RunFor(1.1f);
  EXPECT_FALSE(tm->isPlaying());
  EXPECT_EQ(finished, (std::vector<std::string>{"Intro"}));
  Click({200, 1600});  // the overlay is gone
  EXPECT_EQ(others, 1);
}

TEST_F(TutorialTest, TheHoleFollowsATargetSeenThroughACameraAtAnotherScale) {
  // The game's canvas: seen through a camera, half the reference scale (a 540 x 960 screen).
  engine::Screen::SetSize(540, 960);
  auto* camera = scene().CreateGameObject("UI Camera")->AddComponent<engine::Camera>();
  camera->orthographic = true;
  canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = engine::Ref<engine::Camera>(camera);
  canvas->SetScaleFactor(0.5f);
  engine.Step(1.0f / 60.0f);
  TutorialManager* tm = Play(kStages);
  Click({100, 800});  // first step: a tap anywhere
  ASSERT_EQ(tm->currentStepIndex(), 1);
  Click({100, 800});  // outside the hole
  EXPECT_EQ(tm->currentStepIndex(), 1);
  Click({270, 150});  // the knock button, at (440..640, 200..400) canvas units
  EXPECT_EQ(knocks, 1);
  EXPECT_EQ(tm->currentText(), "稍等");
}

TEST_F(TutorialTest, MissingTargetFallsBackToTapAndUnknownStagesAreRefused) {
  engine::LogCapture log;
  TutorialManager* tm = Play(R"({"stages":[{"name":"Intro","steps":[{"text":"x","target":"Nowhere","advance":"click"}]}]})");
  EXPECT_TRUE(log.Contains("TutorialManager: tutorial target 'Nowhere' of stage 'Intro' not found"));
  Click({10, 10});
  EXPECT_FALSE(tm->isPlaying());
  EXPECT_EQ(finished.size(), 1u);
  EXPECT_FALSE(tm->PlayStage("NoSuchStage"));
  EXPECT_TRUE(log.Contains("TutorialManager: no tutorial stage named 'NoSuchStage'"));

  EXPECT_THROW(TutorialStage::Parse("{\"stages\":3}"), engine::JsonError);
  EXPECT_THROW(TutorialStage::Parse(R"({"stages":[{"name":"a","steps":[{"advance":"fly"}]}]})"), engine::JsonError);
}

TEST_F(TutorialTest, ReloadingTheStagesLeavesThePlayingStageWhole) {
  TutorialManager* tm = Play(kStages);
  tm->Initialize();  // replaces the stage list with the shipped one while "Intro" plays
  Click({200, 1600});
  EXPECT_EQ(tm->currentText(), "点击敲击");
  Click({540, 300});
  engine.RunFor(1.1f);
  EXPECT_EQ(finished, (std::vector<std::string>{"Intro"}));
}

TEST_F(TutorialTest, ShippedIntroductionStageHighlightsTheKnockButton) {
  TutorialManager* tm = TutorialManager::Instance();
  tm->Initialize();
  ASSERT_TRUE(tm->PlayStage("Intro_BasicOperation", true));
  EXPECT_FALSE(tm->currentText().empty());
  Click({10, 10});  // the greeting
  Click({10, 10});  // blocked: the knock button step waits for the button
  EXPECT_EQ(tm->currentStepIndex(), 1);
  Click({540, 300});
  EXPECT_EQ(knocks, 1);
  EXPECT_EQ(tm->currentStepIndex(), 2);
  for (int i = 0; i < 10 && tm->isPlaying(); ++i) Click({10, 10});
  EXPECT_FALSE(tm->isPlaying());
}

}  // namespace
