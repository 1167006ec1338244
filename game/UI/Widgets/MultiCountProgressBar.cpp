/*
 * Spreads one progress value over a row of step bars that exist from enabling to disabling.
 * OnEnable resets and tops up the row, UpdateCurrentProgress then only shows, hides and fills its
 * bars, and OnDisable empties it.
 */
#include "UI/Widgets/MultiCountProgressBar.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

void MultiCountProgressBar::Awake() {
  all_feedbacks.clear();
  for (engine::FeedbackPlayer* f : gameObject()->GetComponentsInChildren<engine::FeedbackPlayer>(false))
    all_feedbacks.emplace_back(f);
}

void MultiCountProgressBar::OnEnable() {
  SetFeedbackIntensity(0.0f);
  CurProgressBar->SetProgress(0.0f);
  for (const auto& bar : SubRadialProgressBars) {
    bar->SetProgress(0.0f);
    bar->gameObject()->SetActive(false);
  }
  // A fractional count rounds up: 2.5 makes three bars. The at(0) calls below need at least one
  // bar, so the count must be above 0 unless the scene lists one.
  while (static_cast<float>(SubRadialProgressBars.size()) < MaxCompleteCounts) {
    engine::GameObject* go = RadialProgressBarPrefab->Instantiate(RadialProgresBarLayout.Get());
    engine::ProgressBar* bar = go->GetComponentInChildren<engine::ProgressBar>(true);
    bar->SetProgress(0.0f);
    go->SetActive(false);
    SubRadialProgressBars.emplace_back(bar);
  }
  SubRadialProgressBars.at(0)->SetProgress(0.0f);
  SubRadialProgressBars.at(0)->gameObject()->SetActive(true);
}

void MultiCountProgressBar::OnDisable() {
  for (const auto& bar : SubRadialProgressBars)
    if (bar) engine::Destroy(bar->gameObject());
  SubRadialProgressBars.clear();
}

void MultiCountProgressBar::SetFeedbackIntensity(float t) {
  const float v = FeedBackIntensityOnSetted.Evaluate(t);
  for (const auto& f : all_feedbacks)
    if (f) f->feedbacksIntensity = v;
}

void MultiCountProgressBar::UpdateCurrentProgress(float progress01) {
  const float m = MaxCompleteCounts;
  const float n = m * progress01;
  const float w = std::floor(n);
  // With 5 steps, 0.5 gives n = 2.5: bars 0 and 1 are full, bar 2 shows 0.5. At progress 1, n - w
  // would be 0, so f is set to 1 to keep CurProgressBar full.
  const float f = n < m ? n - w : 1.0f;
  for (int i = 0; static_cast<float>(i) < m && i < static_cast<int>(SubRadialProgressBars.size()); ++i) {
    const engine::Ref<engine::ProgressBar>& bar = SubRadialProgressBars[static_cast<size_t>(i)];
    const float fi = static_cast<float>(i);
    const bool shown = fi <= w;
    if (bar->gameObject()->activeSelf() != shown) bar->gameObject()->SetActive(shown);
    if (fi < w) bar->UpdateProgress(1.0f);
    else if (fi == w) bar->UpdateProgress(f);
  }
  CurProgressBar->UpdateProgress(f);
}
