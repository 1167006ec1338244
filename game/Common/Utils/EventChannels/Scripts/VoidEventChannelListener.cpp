/*
 * Subscribes to a channel without payload while enabled and answers each raise from its own
 * routine, so several responses can be waiting at once.
 */
#include "Common/Utils/EventChannels/Scripts/VoidEventChannelListener.h"

#include <utility>

void VoidEventChannelListener::SetEventChannel(engine::Ref<VoidEventChannelSO> channel) {
  m_EventChannel = std::move(channel);
}

void VoidEventChannelListener::OnEnable() {
  if (m_EventChannel) {
    m_EventChannel->OnEventRaised.Add<&VoidEventChannelListener::OnEventRaised>(this);
    // SetEventChannel may replace m_EventChannel while enabled, so OnDisable needs this reference
    // to remove the handler from the right channel.
    _subscribed = m_EventChannel;
  }
}

void VoidEventChannelListener::OnDisable() {
  if (_subscribed) _subscribed->OnEventRaised.Remove<&VoidEventChannelListener::OnEventRaised>(this);
  _subscribed.Reset();
}

// The delay is passed by value, so a later SetDelay leaves waits already begun unchanged.
void VoidEventChannelListener::OnEventRaised() { StartRoutine(RaiseEventDelayed(m_Delay)); }

engine::Routine VoidEventChannelListener::RaiseEventDelayed(float delay) {
  co_await engine::Wait::Seconds(delay);
  m_Response.Invoke();
}
