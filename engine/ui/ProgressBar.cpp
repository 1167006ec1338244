/*
 * Keeps a target and a shown value, and moves the second towards the first in Update while a
 * transition runs.
 */
#include "engine/ui/ProgressBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace engine {

void ProgressBar::Awake() {
  // Starts from the image's own fill, so the first transition does not jump.
  if (Image* im = foregroundBar.Get()) _shown = _target = im->fillAmount();
}

void ProgressBar::Show(float v) {
  _shown = v;
  if (Image* im = foregroundBar.Get()) im->SetFillAmount(v);
}

void ProgressBar::SetProgress(float value) {
  _target = std::clamp(value, 0.0f, 1.0f);
  _transitioning = false;
  Show(_target);
}

void ProgressBar::UpdateProgress(float value) {
  _target = std::clamp(value, 0.0f, 1.0f);
  // A duration of zero must not reach Update, which divides by it.
  if (transitionDuration <= 0.0f || _target == _shown) {
    SetProgress(_target);
    return;
  }
  _from = _shown;
  _elapsed = 0.0f;
  _transitioning = true;
}

void ProgressBar::Update() {
  if (!_transitioning) return;
  _elapsed += Time::unscaledDeltaTime();
  // From 0.2 to 0.6 over 0.2 seconds, 0.05 seconds in, t is 0.25 and 0.3 is shown.
  const float t = std::min(_elapsed / transitionDuration, 1.0f);
  Show(_from + (_target - _from) * t);
  if (t >= 1.0f) {
    _transitioning = false;
    Show(_target);  // lands exactly on the target
  }
}

}  // namespace engine
