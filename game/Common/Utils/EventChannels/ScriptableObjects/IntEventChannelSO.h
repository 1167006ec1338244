/*
 * A channel for int values; IntEventChannelListener answers inside the raise.
 */
#pragma once
#include "Common/Utils/EventChannels/ScriptableObjects/GenericEventChannelSO.h"

class IntEventChannelSO : public GenericEventChannelSO<int> {
 public:
  using GenericEventChannelSO::GenericEventChannelSO;
};
