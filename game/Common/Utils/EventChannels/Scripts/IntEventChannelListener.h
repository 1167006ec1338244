#pragma once
// Listener component for a IntEventChannelSO:
// forwards each raise to its response at once, inside the raise.
#include "Common/Utils/EventChannels/ScriptableObjects/IntEventChannelSO.h"
#include "Common/Utils/EventChannels/Scripts/ImmediateEventChannelListener.h"

class IntEventChannelListener : public ImmediateEventChannelListener<IntEventChannelSO, int> {};
