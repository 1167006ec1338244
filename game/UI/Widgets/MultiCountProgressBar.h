#pragma once
// MultiCountProgressBar: shows a progress from 0 to 1 split over MaxCompleteCounts step bars
// (radial bars made from a template), with the part of the current step also on
// CurProgressBar. Full steps show full bars, the current step's bar shows its fraction, later
// bars are hidden. Its feedback players' intensity follows a curve.
//
// Enabling resets every bar at once (no transition) and makes the missing step bars; disabling
// destroys all step bars, so the next enabling makes them anew from the template.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/FeedbackPlayer.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RectTransform.h"

class MultiCountProgressBar : public engine::Component {
 public:
  engine::Ref<engine::ProgressBar> CurProgressBar;
  engine::Ref<engine::Prefab> RadialProgressBarPrefab;
  engine::Ref<engine::RectTransform> RadialProgresBarLayout;
  float MaxCompleteCounts = 5;
  std::vector<engine::Ref<engine::ProgressBar>> SubRadialProgressBars;
  engine::AnimationCurve FeedBackIntensityOnSetted;
  std::vector<engine::Ref<engine::FeedbackPlayer>> all_feedbacks;

  // Shows progress01 (bound in the scene to a float channel).
  void UpdateCurrentProgress(float progress01);
  // Every feedback player's intensity := the curve at t.
  void SetFeedbackIntensity(float t);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};
