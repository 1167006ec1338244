#pragma once
// Base of the listener components that forward a raise from a routine after m_Delay seconds
// (bool, string). Every raise starts its own routine with the value and the delay read at that
// moment; the response never runs inside the raise, even with a delay of 0 (a 0 s wait ends on
// a later frame), and routines with equal delays answer in the order of their raises.
//
// Pending responses belong to the listener's routines, which the engine stops when the object is
// deactivated or the listener destroyed (from the Destroy call on): they never run afterwards.
//
// Scene wiring: as ImmediateEventChannelListener, plus SetDelay(seconds).
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

template <class TChannel, class T>
class DelayedEventChannelListener : public engine::Component {
 public:
  void SetEventChannel(engine::Ref<TChannel> channel) { m_EventChannel = std::move(channel); }
  const engine::Ref<TChannel>& EventChannel() const { return m_EventChannel; }
  engine::SceneEvent<T>& Response() { return m_Response; }
  void SetDelay(float seconds) { m_Delay = seconds; }
  float Delay() const { return m_Delay; }

  void OnEnable() override {
    if (m_EventChannel) {
      m_EventChannel->OnEventRaised.template Add<&DelayedEventChannelListener::OnEventRaised>(this);
      _subscribed = m_EventChannel;
    }
  }
  void OnDisable() override {
    if (_subscribed) _subscribed->OnEventRaised.template Remove<&DelayedEventChannelListener::OnEventRaised>(this);
    _subscribed.Reset();
  }

  void OnEventRaised(T value) { StartRoutine(RaiseEventDelayed(std::move(value), m_Delay)); }

  engine::Routine RaiseEventDelayed(T value, float delay) {
    co_await engine::Wait::Seconds(delay);
    m_Response.Invoke(value);
  }

 private:
  engine::Ref<TChannel> m_EventChannel;
  engine::SceneEvent<T> m_Response;
  float m_Delay = 0;
  engine::Ref<TChannel> _subscribed;
};
