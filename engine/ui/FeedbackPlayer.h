#pragma once
// FeedbackPlayer: plays a set of feedback effects (bound in the scene to onPlay) with an
// intensity that scales them. PlayFeedbacks raises onPlay with the current intensity.
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"

namespace engine {

class FeedbackPlayer : public Component {
 public:
  float feedbacksIntensity = 1.0f;
  SceneEvent<float> onPlay;

  void PlayFeedbacks();
  int playCount() const { return _plays; }

 private:
  int _plays = 0;
};

}  // namespace engine
