/*
 * Holds the stepwise smoothing of a scalar towards a target that may move between calls.
 */
#include "engine/math/Mathf.h"

namespace engine::Mathf {

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed, float deltaTime) {
  // Critically damped spring, integrated with a Pade-style approximation of exp(-omega dt).
  smoothTime = Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float originalTo = target;
  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  // Limiting the distance limits the speed: the spring chases a point at most maxChange away, so
  // the overshoot test needs the real target from originalTo.
  target = current - change;
  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Never overshoot the target.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    // Going from 0 to 10, an output of 10.2 snaps to 10.
    output = originalTo;
    currentVelocity = 0.0f;
  }
  return output;
}

}  // namespace engine::Mathf
