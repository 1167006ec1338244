/*
 * A channel for 2D vectors; Vector2EventChannelListener answers inside the raise.
 */
#pragma once
#include "Common/Utils/EventChannels/ScriptableObjects/GenericEventChannelSO.h"
#include "engine/math/Vector2.h"

class Vector2EventChannelSO : public GenericEventChannelSO<engine::Vector2> {
 public:
  using GenericEventChannelSO::GenericEventChannelSO;
};
