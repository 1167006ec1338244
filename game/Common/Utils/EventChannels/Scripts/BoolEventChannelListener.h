#pragma once
// Listener component for a BoolEventChannelSO:
// forwards each raise to its response after m_Delay seconds, from a routine.
#include "Common/Utils/EventChannels/ScriptableObjects/BoolEventChannelSO.h"
#include "Common/Utils/EventChannels/Scripts/DelayedEventChannelListener.h"

class BoolEventChannelListener : public DelayedEventChannelListener<BoolEventChannelSO, bool> {};
