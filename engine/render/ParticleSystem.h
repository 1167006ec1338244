#pragma once
// ParticleSystem: emits short-lived particles while playing. Only the timing is simulated
// (particle ages and counts, in scaled game time, each Update); drawing belongs to the backend.
//
// Play starts (or resumes) emitting; a looping system emits until stopped, a non-looping one
// for `duration` seconds and stops by itself once its last particle has died. Stop ends
// emitting at once; with StopEmitting the living particles age out, with StopEmittingAndClear
// they are removed. Play, Stop and Clear act on the systems of child objects too unless asked
// not to. A system with playOnAwake plays each time it is enabled; disabling stops and clears.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

class ParticleSystem : public Component {
 public:
  struct EmissionModule {
    bool enabled = true;
    // Particles per second while playing.
    float rateOverTime = 10.0f;
  };

  float duration = 5.0f;
  bool loop = true;
  bool playOnAwake = true;
  float startLifetime = 5.0f;
  // Each particle's size (the side of its camera-facing square) and speed away from the system,
  // in world units (the scene's units: metres), and its colour, which fades out over its life.
  float startSize = 0.1f;
  float startSpeed = 0.5f;
  Color startColor{1.0f, 0.9f, 0.5f, 1.0f};
  int maxParticles = 1000;
  EmissionModule emission;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Emits count particles at once (also while stopped), up to maxParticles.
  void Emit(int count);

  bool isPlaying() const { return _state == State::Playing; }
  bool isPaused() const { return _state == State::Paused; }
  // Stopped with no living particle.
  bool isStopped() const { return _state == State::Stopped && _ages.empty(); }
  bool isEmitting() const { return isPlaying() && emission.enabled && (loop || _time < duration); }
  int particleCount() const { return static_cast<int>(_ages.size()); }
  // Ages in seconds of the living particles (what the drawing places them by).
  const std::vector<float>& particleAges() const { return _ages; }
  // Seconds of playback since Play from a stop (wraps at duration when looping).
  float time() const { return _time; }
  // Number of Play calls that started or resumed the system.
  int playCount() const { return _playCount; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Advances the simulation by dt seconds (Update calls it with the frame's delta time).
  void Simulate(float dt);

 private:
  enum class State { Stopped, Playing, Paused };
  template <class Fn>
  void ForEach(bool withChildren, Fn fn);

  State _state = State::Stopped;
  float _time = 0.0f;
  float _emitCarry = 0.0f;
  int _playCount = 0;
  std::vector<float> _ages;
};

}  // namespace engine
