#pragma once
// Listener component for a Vector2EventChannelSO:
// forwards each raise to its response at once, inside the raise.
#include "Common/Utils/EventChannels/ScriptableObjects/Vector2EventChannelSO.h"
#include "Common/Utils/EventChannels/Scripts/ImmediateEventChannelListener.h"

class Vector2EventChannelListener : public ImmediateEventChannelListener<Vector2EventChannelSO, engine::Vector2> {};
