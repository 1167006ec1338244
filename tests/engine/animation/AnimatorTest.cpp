// Animator parameters: declared kinds and defaults, unknown names.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

using engine::AnimatorParameter;
using engine::AnimatorParameterType;

// The engine is declared before the animator because members are initialised in that order and the
// animator is made in the engine's active scene. The pointer does not own the component.
class AnimatorTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::Animator* animator = engine.ActiveScene().CreateGameObject("a")->AddComponent<engine::Animator>();

  void SetUp() override {
    // The fields after the kind are the float, int and bool defaults in that order. The zeros only
    // fill the places before the one that counts, as in Step, whose 3 is the int default.
    animator->AddParameter({"Open", AnimatorParameterType::Bool, 0, 0, true});
    animator->AddParameter({"Wave", AnimatorParameterType::Trigger});
    animator->AddParameter({"Speed", AnimatorParameterType::Float, 1.5f});
    animator->AddParameter({"Step", AnimatorParameterType::Int, 0, 3});
  }
};

TEST_F(AnimatorTest, ParametersStartAtTheirDefaultsAndKeepWhatIsSet) {
  EXPECT_EQ(animator->parameterCount(), 4);
  EXPECT_TRUE(animator->GetBool("Open"));
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.5f);
  EXPECT_EQ(animator->GetInteger("Step"), 3);
  EXPECT_FALSE(animator->GetTrigger("Wave"));

  animator->SetBool("Open", false);
  animator->SetFloat("Speed", -2.0f);
  animator->SetInteger("Step", 7);
  animator->SetTrigger("Wave");
  EXPECT_FALSE(animator->GetBool("Open"));
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), -2.0f);
  EXPECT_EQ(animator->GetInteger("Step"), 7);
  EXPECT_TRUE(animator->GetTrigger("Wave"));
  // Several frames pass so that a trigger cleared by the frame loop itself would show up here.
  engine.RunFrames(3);
  EXPECT_TRUE(animator->GetTrigger("Wave"));  // set until reset
  animator->ResetTrigger("Wave");
  EXPECT_FALSE(animator->GetTrigger("Wave"));
}

TEST_F(AnimatorTest, UnknownNamesAndWrongKindsWarnAndChangeNothing) {
  // Captures the warnings in call order, one for each of the three bad calls below.
  engine::LogCapture cap;
  animator->SetTrigger("Jump");
  // A parameter of another kind is reported just like a missing one, and the float keeps its 1.5.
  animator->SetBool("Speed", true);  // a float, not a bool
  // A read that finds no parameter still returns a value: false for a bool.
  EXPECT_FALSE(animator->GetBool("Missing"));
  EXPECT_EQ(cap.Texts(), (std::vector<std::string>{"Parameter 'Jump' does not exist.",
                                                   "Parameter 'Speed' does not exist.",
                                                   "Parameter 'Missing' does not exist."}));
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.5f);
}

}  // namespace
