/*
 * A channel for bool values; BoolEventChannelListener answers its raises after a delay.
 */
#pragma once
#include "Common/Utils/EventChannels/ScriptableObjects/GenericEventChannelSO.h"

class BoolEventChannelSO : public GenericEventChannelSO<bool> {
 public:
  using GenericEventChannelSO::GenericEventChannelSO;
};
