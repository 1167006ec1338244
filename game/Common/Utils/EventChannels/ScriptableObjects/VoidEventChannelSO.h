#pragma once
// A channel without payload. RaiseEvent calls every subscriber at once, in subscription order.
#include "Common/Utils/EventChannels/ScriptableObjects/DescriptionSO.h"
#include "engine/core/Delegate.h"

class VoidEventChannelSO : public DescriptionSO {
 public:
  using DescriptionSO::DescriptionSO;
  engine::Delegate<> OnEventRaised;

  void RaiseEvent() { OnEventRaised.Invoke(); }
};
