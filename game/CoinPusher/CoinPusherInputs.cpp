/*
 * Turns the frame's raw stick value into the smoothed one the launcher reads, taking stick and
 * button from the engine first when simulating.
 */
#include "CoinPusher/CoinPusherInputs.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"

namespace CoinPusher {

void CoinPusherInputs::Inputs() {
  if (simulate) {
    lastMovementInputs = {engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical")};
    if (engine::Input::GetButtonDown("Fire1")) ChargeButtonPressed();
    if (engine::Input::GetButtonUp("Fire1")) ChargeButtonReleased();
  }
  // currentInputVelocity is a member because the damping carries its velocity from one step to the
  // next.
  smoothedInput = engine::Vector2::SmoothDamp(lastMovementInputs, smoothedInput, currentInputVelocity, inputSmoothTime,
                                              engine::Mathf::Infinity, engine::Time::deltaTime());
  lastMovementInputs = engine::Vector2::Zero();
}

}  // namespace CoinPusher
