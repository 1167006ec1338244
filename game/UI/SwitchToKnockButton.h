#pragma once
// SwitchToKnockButton: a button that stands in for the knock button: pressing it shows the
// knock button again, hides itself and raises the knock request.
#include "Common/Utils/EventChannels/ScriptableObjects/VoidEventChannelSO.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace UI {

class SwitchToKnockButton : public engine::Component {
 public:
  engine::Ref<VoidEventChannelSO> AttemptKnockEvent;
  engine::Ref<engine::GameObject> KnockButton;

  // Bound to its button in the scene.
  void SwitchToKnock();
};

}  // namespace UI
