/*
 * A channel that hands its subscribers a reference to an animation clip; all its behaviour comes
 * from GenericEventChannelSO.
 */
#pragma once
#include "Common/Utils/EventChannels/ScriptableObjects/GenericEventChannelSO.h"
#include "engine/core/Ref.h"
#include "engine/animation/AnimationClip.h"

class AnimationClipEventChannelSO : public GenericEventChannelSO<engine::Ref<engine::AnimationClip>> {
 public:
  using GenericEventChannelSO::GenericEventChannelSO;
};
