// The progress split over step bars made from a template, and their reset when re-enabled.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "UI/Widgets/MultiCountProgressBar.h"
#include "game/UI/GameUITestKit.h"

namespace {

// Checks a progress widget that spreads one value from 0 to 1 over five bars cloned from a
// template, mirrors the unfinished part on a separate bar and scales its feedback players by a
// curve. The constructor builds the widget inside an activation batch, so its template, layout and
// curve are in place before it wakes. Each test then drives the widget and reads the step bars it
// made, with hidden ones reported as -1.
class MultiCountProgressBarTest : public uitest::GameUITest {
 protected:
  MultiCountProgressBarTest() {
    radial = std::make_shared<engine::Prefab>("RadialBar", [](engine::GameObject& root) {
      root.AddComponent<engine::ProgressBar>()->transitionDuration = 0.1f;
    });
    engine::ActivationBatch batch;
    engine::RectTransform* rt = Element("Progress", {0, 0}, {500, 100});
    widget = rt->gameObject()->AddComponent<MultiCountProgressBar>();
    engine::RectTransform* layout = Element("Bars", {0, 0}, {500, 100}, rt);
    widget->RadialProgresBarLayout = engine::Ref<engine::RectTransform>(layout);
    widget->RadialProgressBarPrefab = engine::Ref<engine::Prefab>(radial);
    widget->CurProgressBar = engine::Ref<engine::ProgressBar>(rt->gameObject()->AddComponent<engine::ProgressBar>());
    widget->FeedBackIntensityOnSetted = engine::AnimationCurve({{0.0f, 0.25f}, {1.0f, 2.0f}});
    // No field of the widget is given these players. They are only placed below it, so an
    // intensity arriving here shows that the widget found them itself.
    for (int i = 0; i < 2; ++i) {
      feedbacks.push_back(Element("Feedback", {0, 0}, {1, 1}, rt)->gameObject()->AddComponent<engine::FeedbackPlayer>());
    }
  }
  // The targets of the step bars, -1 for a hidden bar.
  std::vector<float> Bars() const {
    std::vector<float> out;
    // A hidden bar keeps its value, so reading the value alone would not tell a hidden bar from a
    // shown one. -1 lies outside the range of progress and cannot be mistaken for an empty bar.
    for (const auto& b : widget->SubRadialProgressBars) out.push_back(b->gameObject()->activeSelf() ? b->value() : -1.0f);
    return out;
  }
  std::shared_ptr<engine::Prefab> radial;
  MultiCountProgressBar* widget = nullptr;
  std::vector<engine::FeedbackPlayer*> feedbacks;
};

TEST_F(MultiCountProgressBarTest, ProgressIsSplitOverFiveBars) {
  ASSERT_EQ(widget->SubRadialProgressBars.size(), 5u);
  struct Case {
    float progress;
    std::vector<float> bars;
    float current;
  };
  // Progress times five gives the full bars and the rest: 0.5 gives 2.5, so two full bars and a
  // third at 0.5, while 0.99 gives 4.95, so four full and 0.95. Progress above 1 counts as 1.
  const Case cases[] = {
      {0.0f, {0, -1, -1, -1, -1}, 0.0f},
      {0.5f, {1, 1, 0.5f, -1, -1}, 0.5f},
      {0.4f, {1, 1, 0, -1, -1}, 0.0f},  // a whole step: the next bar at 0 beside full ones
      {0.99f, {1, 1, 1, 1, 0.95f}, 0.95f},
      {1.0f, {1, 1, 1, 1, 1}, 1.0f},
      {1.5f, {1, 1, 1, 1, 1}, 1.0f},
      {0.2f, {1, 0, -1, -1, -1}, 0.0f},  // bars above the current one are hidden, values kept
  };
  // The cases share one widget, so their order matters: the last one must follow a full display to
  // show that bars are hidden again when progress falls.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    widget->UpdateCurrentProgress(c.progress);
    const std::vector<float> bars = Bars();
    ASSERT_EQ(bars.size(), c.bars.size());
    for (size_t i = 0; i < bars.size(); ++i) EXPECT_NEAR(bars[i], c.bars[i], 1e-4f) << i;
    EXPECT_NEAR(widget->CurProgressBar->value(), c.current, 1e-4f);
  }
  // The fifth bar was filled by the 1.0 and 1.5 cases, and the 0.2 case hid it without clearing
  // its value.
  EXPECT_EQ(widget->SubRadialProgressBars[4]->value(), 1.0f);
  // Twice the template's transition time of 0.1 s, so the displayed values have settled.
  engine.RunFor(0.2f);  // the bars' own transition reaches the values
  EXPECT_NEAR(widget->SubRadialProgressBars[1]->displayedValue(), 0.0f, 1e-6f);
  EXPECT_NEAR(widget->SubRadialProgressBars[0]->displayedValue(), 1.0f, 1e-6f);
}

TEST_F(MultiCountProgressBarTest, ReEnablingMakesFreshBarsAllHiddenButTheFirst) {
  widget->UpdateCurrentProgress(0.7f);
  std::vector<int> before;  // instance ids: addresses may be reused once the old bars are gone
  for (const auto& b : widget->SubRadialProgressBars) before.push_back(b->GetInstanceID());
  widget->SetEnabled(false);
  EXPECT_TRUE(widget->SubRadialProgressBars.empty());
  engine.Step(1.0f / 60.0f);
  widget->SetEnabled(true);
  ASSERT_EQ(widget->SubRadialProgressBars.size(), 5u);
  // The earlier 0.7 had shown three full bars and a fourth at half. None of it carries over: the
  // display restarts at zero.
  EXPECT_EQ(Bars(), (std::vector<float>{0, -1, -1, -1, -1}));
  for (const auto& b : widget->SubRadialProgressBars)
    EXPECT_EQ(std::find(before.begin(), before.end(), b->GetInstanceID()), before.end());
  // Five children rather than ten: the old bars have left the layout and not just the widget's
  // list.
  EXPECT_EQ(widget->RadialProgresBarLayout->childCount(), 5);
  EXPECT_EQ(widget->CurProgressBar->displayedValue(), 0.0f);
}

TEST_F(MultiCountProgressBarTest, FeedbackIntensityFollowsTheCurve) {
  EXPECT_FLOAT_EQ(feedbacks[0]->feedbacksIntensity, 0.25f);  // set to the curve at 0 when enabled
  widget->SetFeedbackIntensity(1.0f);
  for (auto* f : feedbacks) EXPECT_FLOAT_EQ(f->feedbacksIntensity, 2.0f);
}

}  // namespace
