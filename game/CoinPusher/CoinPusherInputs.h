#pragma once
// CoinPusherInputs: the coin pusher's controls as the launcher reads them. The scene's stick
// reports its raw value each frame (FillMovementInputs) and the charge button its press, hold
// and release; once a frame the launcher calls Inputs (the smoothing step) and then reads
// GetSmoothedInput.
//
// The smoothing step is one critically damped step (Vector2::SmoothDamp, smooth time 0.1 s, no
// speed limit, the frame's delta time) whose current value is the raw value and whose target is
// the previous smoothed value, so the result follows the stick closely. The raw value is then
// cleared: a frame without a report smooths towards (0, 0).
//
// With `simulate` (desktop mode) the raw value comes from the engine axes "Horizontal" and
// "Vertical" instead, and "Fire1" going down / up in the frame calls the press / release
// subscribers (down first when both happen in one frame).
//
// The three notifications are multicast, in subscription order; a handler whose target is an
// engine object dies with it (so the launcher's handlers never outlive the launcher).
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/math/Vector2.h"

namespace CoinPusher {

class CoinPusherInputs : public engine::Component {
 public:
  static constexpr float kInputSmoothTime = 0.1f;

  bool simulate = false;
  engine::Delegate<> onChargeButtonPressedFirstTime;
  engine::Delegate<> onChargeButtonReleasedFistTime;
  engine::Delegate<> onChargeButtonPressing;

  // The stick's raw value of this frame.
  void FillMovementInputs(engine::Vector2 movement) { lastMovementInputs = movement; }
  void ChargeButtonPressed() { onChargeButtonPressedFirstTime.Invoke(); }
  void ChargeButtonReleased() { onChargeButtonReleasedFistTime.Invoke(); }
  void ChargeButtonPressing() { onChargeButtonPressing.Invoke(); }

  // The smoothing step, once a frame.
  void Inputs();
  engine::Vector2 GetSmoothedInput() const { return smoothedInput; }

 private:
  float inputSmoothTime = kInputSmoothTime;
  engine::Vector2 smoothedInput;
  engine::Vector2 currentInputVelocity;
  engine::Vector2 lastMovementInputs;
};

}  // namespace CoinPusher
