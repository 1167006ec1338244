#pragma once
// ProgressBar: shows a value from 0 to 1 as the fill amount of its bar image.
//
// SetProgress shows a value at once. UpdateProgress moves the shown value to a new target over
// transitionDuration seconds (unscaled time, linear), starting from what is shown now; a new
// target during a transition starts again from the shown value. Values are clamped to 0..1.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Image;

class ProgressBar : public Component {
 public:
  Ref<Image> foregroundBar;
  float transitionDuration = 0.2f;

  void SetProgress(float value);
  void UpdateProgress(float value);

  // The target value.
  float value() const { return _target; }
  // The value shown now.
  float displayedValue() const { return _shown; }
  bool isTransitioning() const { return _transitioning; }

  void Awake() override;
  void Update() override;

 private:
  void Show(float v);
  float _target = 0.0f;
  float _shown = 0.0f;
  float _from = 0.0f;
  float _elapsed = 0.0f;
  bool _transitioning = false;
};

}  // namespace engine
