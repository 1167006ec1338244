/*
 * A channel that hands its subscribers a sprite reference, with raising and clearing inherited
 * from GenericEventChannelSO.
 */
#pragma once
#include "Common/Utils/EventChannels/ScriptableObjects/GenericEventChannelSO.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class SpriteEventChannelSO : public GenericEventChannelSO<engine::Ref<engine::Sprite>> {
 public:
  using GenericEventChannelSO::GenericEventChannelSO;
};
