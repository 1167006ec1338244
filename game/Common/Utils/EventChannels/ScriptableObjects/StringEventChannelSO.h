/*
 * A channel for text; StringEventChannelListener answers its raises after a delay.
 */
#pragma once
#include <string>

#include "Common/Utils/EventChannels/ScriptableObjects/GenericEventChannelSO.h"

class StringEventChannelSO : public GenericEventChannelSO<std::string> {
 public:
  using GenericEventChannelSO::GenericEventChannelSO;
};
