#pragma once
// KnockButton: the on-screen knock button. Every press restarts a short punch of the button's
// scale from its rest scale (so quick presses never drift it) and raises the knock request.
#include "Common/Utils/EventChannels/ScriptableObjects/VoidEventChannelSO.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"

class KnockButton : public engine::Component {
 public:
  engine::Ref<VoidEventChannelSO> KnockButtonPressedEvent;  // optional
  engine::Ref<engine::Button> button;
  engine::Vector3 localScale;

  void Awake() override;

 private:
  void OnKnockButtonClick();
};
