#pragma once
// Listener component for a FloatEventChannelSO:
// forwards each raise to its response at once, inside the raise.
#include "Common/Utils/EventChannels/ScriptableObjects/FloatEventChannelSO.h"
#include "Common/Utils/EventChannels/Scripts/ImmediateEventChannelListener.h"

class FloatEventChannelListener : public ImmediateEventChannelListener<FloatEventChannelSO, float> {};
