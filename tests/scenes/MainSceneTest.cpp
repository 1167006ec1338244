// The main scene as built from content: the knock road from the knock button to the count,
// the shadow copies, the idle button and the name card.
#include <gtest/gtest.h>

#include "MainSceneKit.h"
#include "Common/Animation/CharacterAnimController.h"
#include "Objects/Knocker/Knocker.h"
#include "Objects/Knocker/KnockerManager.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {

using scenetest::kDt;

class MainSceneKnockTest : public scenetest::MainSceneTest {
 protected:
  Knocker* knocker() { return Get<Knocker>("Knocker"); }
};

TEST_F(MainSceneKnockTest, PressingTheKnockButtonKneelsThenBowsAndCountsEveryBow) {
  engine.RunFrames(2, kDt);
  KnockerManager::Instance()->InitKnockers({KnockerData::CreateDefault()});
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
  for (const char* name : {"ShadowCharacter1", "ShadowCharacter2"}) {
    auto* body = Find(name)->GetComponentInChildren<engine::SkinnedMeshRenderer>();
    ASSERT_NE(body, nullptr) << name;
    EXPECT_GT(body->material().color().a, 0.5f) << name;
  }
  engine.RunFor(3.0f);
  EXPECT_EQ(knocker()->CurKnockNumInt(), 0);
}

}  // namespace
