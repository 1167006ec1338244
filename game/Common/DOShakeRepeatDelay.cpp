/*
 * Waits once, then builds an endless shake that either loops by itself or sits in a looping
 * sequence.
 */
#include "Common/DOShakeRepeatDelay.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

// This wait comes on top of the tween's own delay: with delayBeforeFirst 2 and interval 3, shaking
// begins about 5 seconds after Start.
void DOShakeRepeatDelay::Start() { Invoke("DoWork", delayBeforeFirst, [this] { DoWork(); }); }

void DOShakeRepeatDelay::DoWork() {
  engine::Tween shake = engine::Tween::ShakePosition(transform(), duration, strength, 10, 90.0f, false, true);
  shake.SetEase(engine::Ease::InOutQuad);
  if (isDelayOnlyFirstTime) {
    shake.SetLoops(-1, engine::LoopType::Yoyo).SetDelay(interval);
    return;
  }
  engine::Sequence sequence = engine::Tween::Sequence();
  sequence.Append(shake);
  sequence.SetLoops(-1, engine::LoopType::Yoyo).SetDelay(interval);
  sequence.Play();
}
