#pragma once
// A channel carrying one value of type T. The channel never keeps the last value raised.
#include "Common/Utils/EventChannels/ScriptableObjects/DescriptionSO.h"
#include "engine/core/Delegate.h"

template <class T>
class GenericEventChannelSO : public DescriptionSO {
 public:
  using DescriptionSO::DescriptionSO;
  engine::Delegate<T> OnEventRaised;

  // Calls every subscriber in subscription order; one that throws is logged and the next runs.
  void RaiseEvent(T value) {
    OnEventRaised.InvokeGuarded([this] { return "Raise of channel '" + name() + "'"; }, value);
  }
  // Drops every subscriber.
  void Reset() { OnEventRaised.Clear(); }
};
