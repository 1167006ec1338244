#pragma once
// Base of the listener components that forward a raise to their response at once, inside the
// raise (int, float, 2D vector).
//
// Scene wiring: the fields are private and set by the scene builder through public setters,
// before the listener is enabled (inside an engine::ActivationBatch):
//   listener->SetEventChannel(channel);
//   listener->Response().AddPersistentListener([target](int v) { target->Apply(v); });
// The listener subscribes while it is enabled. A channel set while it is enabled takes effect at
// the next enable; the listener always unsubscribes from the channel it subscribed to.
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

template <class TChannel, class T>
class ImmediateEventChannelListener : public engine::Component {
 public:
  void SetEventChannel(engine::Ref<TChannel> channel) { m_EventChannel = std::move(channel); }
  const engine::Ref<TChannel>& EventChannel() const { return m_EventChannel; }
  // The scene-configured response, called with the raised value.
  engine::SceneEvent<T>& Response() { return m_Response; }

  void OnEnable() override {
    if (m_EventChannel) {
      m_EventChannel->OnEventRaised.template Add<&ImmediateEventChannelListener::OnEventRaised>(this);
      _subscribed = m_EventChannel;
    }
  }
  void OnDisable() override {
    if (_subscribed) _subscribed->OnEventRaised.template Remove<&ImmediateEventChannelListener::OnEventRaised>(this);
    _subscribed.Reset();
  }

  void OnEventRaised(T value) { m_Response.Invoke(value); }

 private:
  engine::Ref<TChannel> m_EventChannel;
  engine::SceneEvent<T> m_Response;
  engine::Ref<TChannel> _subscribed;  // the channel the handler is on while enabled
};
