#pragma once
// HapticOnOffSetter: the player's vibration switch, a scene singleton. It is on at every start
// (the state is never saved); the knocker reads isOn before each knock vibration, and the
// switch's button calls Toggle, which also recolours the switch's image.
#include "Common/GenericSingletonClass.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"

class HapticOnOffSetter : public GenericSingletonClass<HapticOnOffSetter> {
 public:
  engine::Color OnColor;
  engine::Color OffColor;
  // Required: the image Toggle recolours (its colour at start is the scene's).
  engine::Ref<engine::Image> HapticImage;
  bool isOn = true;

  // Flips the switch and shows OnColor or OffColor on HapticImage.
  void Toggle();
};
