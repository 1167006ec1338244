// Animator parameters from scene events: the stored bools, unknown names, unchecked triggers
// and a missing animator.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Common/Animation/AnimatorParameterController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

using Common::Animation::AnimatorParameterController;

// Drives an AnimatorParameterController by parameter name and compares two sides: the bools it
// keeps in boolValues and the values the animator itself holds. The fixture wires one object whose
// animator has two bools, a trigger and a float. Its tests step a frame first, because the map is
// filled at start, and then call the setters. A toggle works from the stored copy, so the two
// sides can differ until the first write. The last test builds its own object without an animator
// and expects warnings instead.
class AnimatorParameterControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Lives until the end of SetUp, so it spans the AddComponent calls and the wiring of the
    // fields.
    engine::ActivationBatch batch;
    engine::GameObject* go = e.ActiveScene().CreateGameObject("Door");
    animator = go->AddComponent<engine::Animator>();
    engine::AnimatorParameter open{"Open", engine::AnimatorParameterType::Bool};
    // The one default that differs from the false stored at start, so a controller that copied the
    // animator's value would fail the first test.
    open.defaultBool = true;
    animator->AddParameter(open);
    animator->AddParameter({"Lit", engine::AnimatorParameterType::Bool});
    animator->AddParameter({"Knock", engine::AnimatorParameterType::Trigger});
    animator->AddParameter({"Speed", engine::AnimatorParameterType::Float});
    controller = go->AddComponent<AnimatorParameterController>();
    controller->animator = animator;
  }

  engine::Engine e;
  engine::Animator* animator = nullptr;
  AnimatorParameterController* controller = nullptr;
};

TEST_F(AnimatorParameterControllerTest, StartStoresEveryBoolAsFalseWhateverItsDefault) {
  e.Step(1.0f / 60.0f);
  // The trigger and the float are absent: only bool parameters get an entry.
  EXPECT_EQ(controller->boolValues, (std::map<std::string, bool>{{"Lit", false}, {"Open", false}}));
  EXPECT_TRUE(animator->GetBool("Open"));  // the animator keeps its own value until set
}

TEST_F(AnimatorParameterControllerTest, SettersWriteTheStoredValueAndToggleFlipsTheStoredOne) {
  e.Step(1.0f / 60.0f);
  controller->ToggleAnimatorBool("Open");  // stored false -> true, though the animator had true
  EXPECT_TRUE(animator->GetBool("Open"));
  // The first toggle left both sides true, so this one brings both to false.
  controller->ToggleAnimatorBool("Open");
  EXPECT_FALSE(animator->GetBool("Open"));
  EXPECT_FALSE(controller->boolValues.at("Open"));

  controller->EnableAnimatorBool("Lit");
  EXPECT_TRUE(animator->GetBool("Lit"));
  EXPECT_TRUE(controller->boolValues.at("Lit"));
  controller->DisableAnimatorBool("Lit");
  EXPECT_FALSE(animator->GetBool("Lit"));
  controller->ToggleAnimatorBool("Lit");
  EXPECT_TRUE(animator->GetBool("Lit"));
}

TEST_F(AnimatorParameterControllerTest, UnknownBoolNamesAreRefusedTriggersAreNot) {
  e.Step(1.0f / 60.0f);
  engine::LogCapture cap;
  controller->EnableAnimatorBool("Speed");  // a float, not a stored bool
  controller->ToggleAnimatorBool("Fly");
  EXPECT_EQ(cap.Texts(engine::LogLevel::Warning),
            (std::vector<std::string>{"Unknown parameter name: Speed", "Unknown parameter name: Fly"}));
  // A refused name adds no entry: still just Lit and Open.
  EXPECT_EQ(controller->boolValues.size(), 2u);

  // Drops the two warnings, since the comparison below takes texts of all levels.
  cap.Clear();
  controller->SetAnimatorTrigger("Knock");
  EXPECT_TRUE(animator->GetTrigger("Knock"));
  controller->SetAnimatorTrigger("Fly");  // reaches the animator, which reports it
  EXPECT_EQ(cap.Texts(), (std::vector<std::string>{"Parameter 'Fly' does not exist."}));
}

TEST(AnimatorParameterControllerMissingTest, WithoutAnAnimatorEveryOperationWarns) {
  engine::Engine e;
  engine::LogCapture cap;
  auto* controller = e.ActiveScene().CreateGameObject("Door")->AddComponent<AnimatorParameterController>();
  e.Step(1.0f / 60.0f);
  controller->EnableAnimatorBool("Open");
  controller->DisableAnimatorBool("Open");
  controller->ToggleAnimatorBool("Open");
  controller->SetAnimatorTrigger("Knock");
  // The four calls give four warnings; the fifth comes from bringing the component up, so the
  // capture has to exist before it is added.
  EXPECT_EQ(cap.Texts(engine::LogLevel::Warning), std::vector<std::string>(5, "Animator reference not set!"));
  EXPECT_TRUE(controller->boolValues.empty());
}

}  // namespace
