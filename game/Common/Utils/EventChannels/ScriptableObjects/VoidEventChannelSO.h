#pragma once
// A channel without payload. RaiseEvent calls every subscriber at once, in subscription order.
#include "Common/Utils/EventChannels/ScriptableObjects/DescriptionSO.h"
#include "engine/core/Delegate.h"

class VoidEventChannelSO : public DescriptionSO {
 public:
  using DescriptionSO::DescriptionSO;
  engine::Delegate<> OnEventRaised;

  // A subscriber that throws is logged and the next runs.
  void RaiseEvent() {
    OnEventRaised.InvokeGuarded([this] { return "Raise of channel '" + name() + "'"; });
  }
};
