#pragma once
// DOShakeRepeatDelay: shakes its object's position back and forth forever. delayBeforeFirst
// seconds after its first frame DoWork starts an endless yoyo shake (ease in-out quadratic,
// vibrato 10, randomness 90, no snapping, fading out) that waits `interval` seconds before it
// starts; with isDelayOnlyFirstTime off the shake is wrapped in an endless yoyo sequence that
// carries the start delay instead.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

class DOShakeRepeatDelay : public engine::Component {
 public:
  float delayBeforeFirst = 0.0f;
  float interval = 0.0f;
  float duration = 0.0f;
  bool isDelayOnlyFirstTime = false;
  engine::Vector3 strength;

  // Starts the endless shake.
  void DoWork();

  void Start() override;
};
