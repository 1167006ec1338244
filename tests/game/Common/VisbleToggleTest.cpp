// VisbleToggle flips its object's own active state, whatever its parents' state.
#include <gtest/gtest.h>

#include "Common/VisbleToggle.h"
#include "engine/core/Engine.h"

TEST(VisbleToggleTest, FlipsTheOwnStateEvenUnderAnInactiveParent) {
  engine::Engine e;
  engine::GameObject* parent = e.ActiveScene().CreateGameObject("Panel");
  engine::GameObject* child = e.ActiveScene().CreateGameObject("Toggled", parent->transform());
  auto* toggle = child->AddComponent<VisbleToggle>();
  parent->SetActive(false);
  toggle->Toggle();  // active in itself, not in the hierarchy: now inactive in itself
  EXPECT_FALSE(child->activeSelf());
  parent->SetActive(true);
  EXPECT_FALSE(child->activeInHierarchy());
  toggle->Toggle();
  EXPECT_TRUE(child->activeInHierarchy());
}
