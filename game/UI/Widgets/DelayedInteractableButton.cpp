/*
 * Locks a button for a number of seconds while a label counts down. Enabling starts the countdown
 * unless the button begins interactable, and _countdown holds the running routine so that a new
 * delay replaces it.
 */
#include "UI/Widgets/DelayedInteractableButton.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace UI::Widgets {

namespace {
// At least two digits, zero-padded ("-01" for -1).
std::string TwoDigits(long n) {
  std::string digits = std::to_string(std::labs(n));
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return n < 0 ? "-" + digits : digits;
}
}  // namespace

void DelayedInteractableButton::Awake() {
  button = engine::Ref<engine::Button>(gameObject()->GetComponent<engine::Button>());
  if (!button) {
    engine::Log::Error("No Button component found on the GameObject.");
    return;
  }
  if (!timeText) engine::Log::Error("No rich-text label is assigned to timeText on " + Describe() + ".");
}

void DelayedInteractableButton::OnEnable() {
  if (!button) return;
  button->SetInteractable(isInteractableInitially);
  if (!isInteractableInitially) DisableInteractionForSeconds(defaultDelayTimeInSeconds);
}

void DelayedInteractableButton::OnDisable() {
  // Enabling again restarts from the default delay; the time left is not kept.
  StopAllRoutines();
  _countdown = {};
}

void DelayedInteractableButton::DisableInteractionForSeconds(float delay) {
  // Without this stop, the older countdown would unlock the button early and both would write the
  // label.
  if (_countdown) StopRoutine(_countdown);
  _countdown = StartRoutine(Countdown(delay));
}

engine::Routine DelayedInteractableButton::Countdown(float delay) {
  if (button) button->SetInteractable(false);
  float remaining = delay;
  // Whole-second steps round the lock up: 2.5 shows 00:02, 00:01, 00:00 and unlocks after three
  // waits. Zero or less skips the loop and unlocks without waiting.
  while (remaining > 0.0f) {
    UpdateTimeText(remaining);
    co_await engine::Wait::Seconds(1.0f);
    remaining -= 1.0f;
  }
  if (button) button->SetInteractable(true);
  UpdateTimeText(0.0f);
  _countdown = {};
}

void DelayedInteractableButton::UpdateTimeText(float time) {
  // Both parts round down: 125.5 gives 2 minutes and 5 seconds, shown as 02:05.
  const long minutes = static_cast<long>(std::floor(time / 60.0f));
  const long seconds = static_cast<long>(std::floor(std::fmod(time, 60.0f)));
  const std::string text = timeTextPrefix + TwoDigits(minutes) + ":" + TwoDigits(seconds) + timeTextSuffix;
  if (timeText) timeText->SetText(text);
}

}  // namespace UI::Widgets
