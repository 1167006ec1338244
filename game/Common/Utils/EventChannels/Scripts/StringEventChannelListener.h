#pragma once
// Listener component for a StringEventChannelSO:
// forwards each raise to its response after m_Delay seconds, from a routine.
#include <string>

#include "Common/Utils/EventChannels/ScriptableObjects/StringEventChannelSO.h"
#include "Common/Utils/EventChannels/Scripts/DelayedEventChannelListener.h"

class StringEventChannelListener : public DelayedEventChannelListener<StringEventChannelSO, std::string> {};
