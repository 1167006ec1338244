/*
 * Tracks particles purely as a list of ages, which Simulate advances, trims and refills in that
 * order. Play, Stop and Pause only switch the state that Simulate reads.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

template <class Fn>
void ParticleSystem::ForEach(bool withChildren, Fn fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) fn(*p);
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) {
    if (p._state == State::Playing) return;
    // Only a start from Stopped rewinds the clock; a paused system resumes where it was. Particles
    // still alive from before a stop are kept.
    if (p._state == State::Stopped) {
      p._time = 0.0f;
      p._emitCarry = 0.0f;
    }
    p._state = State::Playing;
    ++p._playCount;
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForEach(withChildren, [behavior](ParticleSystem& p) {
    p._state = State::Stopped;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p._ages.clear();
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) {
    if (p._state == State::Playing) p._state = State::Paused;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) { p._ages.clear(); });
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) _ages.push_back(0.0f);
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  _state = State::Stopped;
  _ages.clear();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
  if (_state == State::Paused || dt <= 0.0f) return;
  // Ageing precedes emission, so new particles end the step at age 0. Stopped systems get this far
  // too, which lets their particles die out.
  for (float& age : _ages) age += dt;
  _ages.erase(std::remove_if(_ages.begin(), _ages.end(), [this](float age) { return age >= startLifetime; }),
              _ages.end());
  if (_state != State::Playing) return;
  // For a non-looping system this also guarantees _time < duration, so the remainder is positive:
  // at 4.9 of 5 seconds, a dt of 0.2 emits for 0.1.
  if (isEmitting()) {
    // Emit only for the part of dt inside the duration of a non-looping system.
    const float emitting = loop ? dt : std::min(dt, duration - _time);
    // The carry keeps fractions between steps. At rate 10 and dt 0.016 each step adds 0.16; the
    // seventh reaches 1.12, emits one and keeps 0.12.
    _emitCarry += emission.rateOverTime * emitting;
    const int n = static_cast<int>(std::floor(_emitCarry));
    _emitCarry -= static_cast<float>(n);
    Emit(n);
  }
  _time += dt;
  if (loop) {
    // The guard avoids fmod by zero, which gives NaN.
    if (duration > 0.0f) _time = std::fmod(_time, duration);
  } else if (_time >= duration && _ages.empty()) {
    _state = State::Stopped;
  }
}

}  // namespace engine
