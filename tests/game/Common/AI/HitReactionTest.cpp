// Stagger and knockback: one stagger at a time, knockback held back while staggered.
#include <gtest/gtest.h>

#include <string>

#include "Common/AI/HitReaction.h"
#include "engine/core/Engine.h"

// Each event appends its name to one string, so a single comparison checks which calls got through
// and in what order.
TEST(HitReactionTest, StaggerHoldsForItsDurationAndBlocksKnockback) {
  engine::Engine e;
  auto* hit = e.ActiveScene().CreateGameObject("Entity")->AddComponent<Common::AI::HitReaction>();
  std::string events;
  hit->onHit.AddListener(&events, [&events] { events += "hit "; });
  hit->onStagger.AddListener(&events, [&events] { events += "stagger "; });
  hit->onKnockback.AddListener(&events, [&events] { events += "knockback "; });

  hit->TakeHit();
  hit->ApplyKnockback({1, 0, 0});
  hit->Stagger();
  hit->Stagger();  // already staggered
  hit->ApplyKnockback({1, 0, 0});
  EXPECT_EQ(events, "hit knockback stagger ");
  // At 60 frames a second 0.5 s is 30 frames, so one frame short it still holds.
  e.RunFrames(29);
  EXPECT_TRUE(hit->isStaggered());
  e.RunFrames(1);  // staggerDuration 0.5 s
  EXPECT_FALSE(hit->isStaggered());
  hit->ApplyKnockback({0, 0, 1});
  hit->Stagger();
  // The knockback refused during the stagger was dropped, not queued: only the later one shows.
  EXPECT_EQ(events, "hit knockback stagger knockback stagger ");
}
