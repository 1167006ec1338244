// The main scene as built from content: the knock road from the knock button to the count,
// the shadow copies, the idle button and the name card.
#include <gtest/gtest.h>

#include "MainSceneKit.h"
#include "Common/Animation/CharacterAnimController.h"
#include "Objects/Knocker/Knocker.h"
#include "Objects/Knocker/KnockerManager.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"

namespace {

using scenetest::kDt;

class MainSceneKnockTest : public scenetest::MainSceneTest {
 protected:
  Knocker* knocker() { return Get<Knocker>("Knocker"); }
};

TEST_F(MainSceneKnockTest, PressingTheKnockButtonKneelsThenBowsAndCountsEveryBow) {
  engine.RunFrames(2, kDt);
  StartGame();
  const engine::Vector2 knockButton = ScreenPointOf("KnockButton");
  auto* character = Get<CharacterAnimController>("Character");

  Tap(knockButton);
  engine.RunFor(0.2f);
  EXPECT_TRUE(character->hasKneeledDown);
  engine.RunFor(1.0f);
  Tap(knockButton);  // into the knocking pose; its end starts the first bow
  int best = 0;
  for (int press = 0; press < 40; ++press) {
    Tap(knockButton);
    engine.RunFrames(4, kDt);
    best = std::max(best, knocker()->CurKnockNumInt());
  }
  EXPECT_TRUE(character->isReadyToKnock);
  EXPECT_EQ(best, 5);
  EXPECT_EQ(Get<engine::ProgressBar>("CurrentStep")->value(), 1.0f);
  for (const char* name : {"ShadowCharacter1", "ShadowCharacter2"}) {
    auto* body = Find(name)->GetComponentInChildren<engine::SkinnedMeshRenderer>();
    ASSERT_NE(body, nullptr) << name;
    EXPECT_GT(body->material().color().a, 0.5f) << name;
  }
  engine.RunFor(3.0f);
  EXPECT_EQ(knocker()->CurKnockNumInt(), 0);
}

TEST_F(MainSceneKnockTest, TheIdleButtonSwapsInTheReturnButtonWhichKnocksAgain) {
  engine.RunFrames(2, kDt);
  StartGame();
  EXPECT_TRUE(Find("NameCard")->activeSelf());
  EXPECT_EQ(Get<engine::Label>("Name")->text(), "小可爱");
  Tap(ScreenPointOf("KnockButton"));
  EXPECT_TRUE(knocker()->isKnock);

  Tap(ScreenPointOf("IdleButton"));
  EXPECT_TRUE(knocker()->isLazy);
  EXPECT_FALSE(Find("KnockButton")->activeSelf());
  ASSERT_TRUE(Find("SwitchToKnockButton")->activeSelf());
  Tap(ScreenPointOf("SwitchToKnockButton"));
  engine.RunFrames(2, kDt);
  EXPECT_TRUE(knocker()->isKnock);
  EXPECT_FALSE(knocker()->isLazy);
  EXPECT_TRUE(Find("KnockButton")->activeSelf());
  EXPECT_FALSE(Find("SwitchToKnockButton")->activeSelf());
}

}  // namespace
