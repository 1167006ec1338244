/*
 * A channel for float values; FloatEventChannelListener answers inside the raise.
 */
#pragma once
#include "Common/Utils/EventChannels/ScriptableObjects/GenericEventChannelSO.h"

class FloatEventChannelSO : public GenericEventChannelSO<float> {
 public:
  using GenericEventChannelSO::GenericEventChannelSO;
};
