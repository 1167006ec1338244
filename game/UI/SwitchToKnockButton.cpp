/*
 * Swaps which button is visible before raising the knock event.
 */
#include "UI/SwitchToKnockButton.h"

namespace UI {

void SwitchToKnockButton::SwitchToKnock() {
  KnockButton->SetActive(true);
  gameObject()->SetActive(false);
  AttemptKnockEvent->RaiseEvent();
}

}  // namespace UI
