#pragma once
// Listener component for a VoidEventChannelSO: forwards each raise to its response after
// m_Delay seconds, from a routine (see DelayedEventChannelListener for the timing rules and
// the scene wiring).
#include "Common/Utils/EventChannels/ScriptableObjects/VoidEventChannelSO.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class VoidEventChannelListener : public engine::Component {
 public:
  void SetEventChannel(engine::Ref<VoidEventChannelSO> channel);
  const engine::Ref<VoidEventChannelSO>& EventChannel() const { return m_EventChannel; }
  engine::SceneEvent<>& Response() { return m_Response; }
  void SetDelay(float seconds) { m_Delay = seconds; }
  float Delay() const { return m_Delay; }

  void OnEnable() override;
  void OnDisable() override;

  void OnEventRaised();
  engine::Routine RaiseEventDelayed(float delay);

 private:
  engine::Ref<VoidEventChannelSO> m_EventChannel;
  engine::SceneEvent<> m_Response;
  float m_Delay = 0;
  engine::Ref<VoidEventChannelSO> _subscribed;
};
