/*
 * Advances the shared clock once per frame, and lets fixed steps borrow deltaTime until
 * EndFixedStep restores it from _frameDelta.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::BeginFrame(double dt) {
  if (dt < 0) dt = 0;
  _unscaledDeltaTime = dt;
  // At time scale 0.5, a dt of 0.02 adds 0.01 to _time but 0.02 to _unscaledTime.
  _deltaTime = dt * _timeScale;
  _frameDelta = _deltaTime;
  _time += _deltaTime;
  _unscaledTime += dt;
  ++_frameCount;
}

void Time::BeginFixedStep() {
  _inFixedStep = true;
  _deltaTime = _fixedDeltaTime;
  _fixedTime += _fixedDeltaTime;
}

void Time::EndFixedStep() {
  _inFixedStep = false;
  _deltaTime = _frameDelta;
}

void Time::Reset() {
  _deltaTime = _unscaledDeltaTime = _frameDelta = _time = _unscaledTime = _fixedTime = 0;
  _fixedDeltaTime = 0.02f;
  _timeScale = 1;
  _frameCount = 0;
  _inFixedStep = false;
}

}  // namespace engine
