#pragma once
// ApplyAnimationFrame: an editor tool that poses a skinned mesh at one frame of a clip. In the
// game it does nothing; its fields only carry the editor settings.
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Common::Utils {

class ApplyAnimationFrame : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::SkinnedMeshRenderer> targetSkinnedMeshRenderer;
  engine::Ref<engine::AnimationClip> targetAnimationClip;
  int frameToApply = 0;

  // Editor only: nothing in the game.
  void ApplyFrame() {}
};

}  // namespace Common::Utils
