#pragma once
// A channel carrying one value of type T. The channel never keeps the last value raised.
#include "Common/Utils/EventChannels/ScriptableObjects/DescriptionSO.h"
#include "engine/core/Delegate.h"

template <class T>
class GenericEventChannelSO : public DescriptionSO {
 public:
  using DescriptionSO::DescriptionSO;
  engine::Delegate<T> OnEventRaised;

  void RaiseEvent(T value) { OnEventRaised.Invoke(value); }
  // Drops every subscriber.
  void Reset() { OnEventRaised.Clear(); }
};
