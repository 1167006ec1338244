#pragma once
// ClipTransition: an authored way to play a clip: the clip with its own fade and speed.
// AnimPlayer::Play(transition) fades the clip in over fadeDuration (read by fadeMode; 0 plays it
// at once) and sets its state's speed to `speed`.
#include "engine/animation/AnimState.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Ref.h"

namespace engine {

struct ClipTransition {
  Ref<AnimationClip> clip;
  float fadeDuration = 0.25f;
  FadeMode fadeMode = FadeMode::FixedSpeed;
  float speed = 1.0f;

  bool IsValid() const { return static_cast<bool>(clip); }
};

}  // namespace engine
