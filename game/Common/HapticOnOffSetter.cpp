/*
 * Flips the flag first, so the image takes the colour of the new state.
 */
#include "Common/HapticOnOffSetter.h"

void HapticOnOffSetter::Toggle() {
  isOn = !isOn;
  HapticImage->SetColor(isOn ? OnColor : OffColor);
}
