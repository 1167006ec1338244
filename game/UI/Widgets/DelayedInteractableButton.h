#pragma once
// DelayedInteractableButton: a button on the same object that stays locked for a countdown,
// shown as minutes and seconds ("mm:ss" between a prefix and a suffix).
//
// Enabling the widget sets the button's interactable state to isInteractableInitially and,
// when that is false, runs a countdown of defaultDelayTimeInSeconds. A countdown locks the
// button, writes the remaining time at once and then once per second of game time, and after
// the smallest whole number of seconds not below its delay unlocks the button showing 00:00.
// Starting a countdown stops the one still running, so the last one started decides when the
// button unlocks. Disabling the widget stops the countdown (the button keeps its state).
// Without a button on its object the widget logs an error at creation and does nothing when
// enabled.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace UI::Widgets {

class DelayedInteractableButton : public engine::Component {
 public:
  engine::Ref<engine::Label> timeText;
  float defaultDelayTimeInSeconds = 0.0f;
  std::string timeTextPrefix;
  std::string timeTextSuffix;
  bool isInteractableInitially = false;
  engine::Ref<engine::Button> button;

  void DisableInteractionForSeconds(float delay);
  void UpdateTimeText(float time);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Countdown(float delay);
  engine::RoutineHandle _countdown;
};

}  // namespace UI::Widgets
