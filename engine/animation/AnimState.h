#pragma once
// AnimState: the playback state of one clip on an AnimPlayer (one state per clip, made when the
// clip is first played and kept as long as the player lives).
//
// Time runs by speed * Time::deltaTime() while the state plays, in seconds, and is not held at
// the clip's ends: a non-looping clip shows its first pose below 0 and its last pose past its
// length, and its normalized time (time / length) goes below 0 and past 1. A looping clip wraps
// its pose; its normalized time counts the loops.
//
// Callbacks (run in the Animate phase, after every state of the player has moved):
//  - AddCallback(n, fn): fn runs whenever the state's normalized time passes n as it plays, in
//    either direction (forward: from below n to n or past it; backward: from above n to n or
//    below it). For a looping clip n is taken within each loop (it runs once per loop).
//  - SetEndCallback(fn): fn runs when the state arrives at its end in the direction it plays:
//    normalized time 1 going forward, 0 going backward (every loop for a looping clip), unless
//    it is fading out: a state that a later Play is replacing no longer reports its end (so a
//    chain of clips started from end callbacks stops once something else is played).
// Moving the time by SetTime / SetNormalizedTime runs nothing. Playing the state again (any
// AnimPlayer::Play of its clip) clears both kinds, including any about to run in this frame.
// A callback that throws is logged and the rest run.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Ref.h"

namespace engine {

// How a fade's duration is read.
enum class FadeMode {
  // Weights change at 1 / duration per second: a full fade takes `duration` seconds, a partial
  // one less.
  FixedSpeed,
  // Every fade ends after exactly `duration` seconds, however far it has to go.
  FixedDuration,
  // As FixedDuration, with duration given as a fraction of the played clip's length.
  NormalizedDuration,
};

class AnimState {
 public:
  explicit AnimState(Ref<AnimationClip> clip);
  AnimState(const AnimState&) = delete;
  AnimState& operator=(const AnimState&) = delete;

  const Ref<AnimationClip>& clip() const { return _clip; }
  // The clip's length in seconds (a tiny positive length for an empty clip).
  float length() const;
  bool isLooping() const;

  float time() const { return _time; }
  void SetTime(float seconds) { _time = seconds; }
  float normalizedTime() const { return _time / length(); }
  void SetNormalizedTime(float n) { _time = n * length(); }
  float speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }

  // Blend weight (0..1) and where the current fade takes it.
  float weight() const { return _weight; }
  float targetWeight() const { return _targetWeight; }
  // Between a Play and the end of its fade-out (or a stop).
  bool isPlaying() const { return _playing; }
  bool isFadingOut() const { return _playing && _targetWeight <= 0.0f; }

  void AddCallback(float normalizedTime, std::function<void()> fn);
  void SetEndCallback(std::function<void()> fn);
  void ClearCallbacks();
  int callbackCount() const { return static_cast<int>(_callbacks.size()) + (_endCallback ? 1 : 0); }

 private:
  friend class AnimPlayer;

  struct Callback {
    float normalizedTime;
    std::function<void()> fn;
  };

  Ref<AnimationClip> _clip;
  float _time = 0.0f;
  float _speed = 1.0f;
  float _weight = 0.0f;
  float _targetWeight = 0.0f;
  float _fadeRate = 0.0f;  // weight per second
  bool _playing = false;
  std::vector<Callback> _callbacks;
  std::function<void()> _endCallback;
  std::uint64_t _generation = 0;  // bumped when callbacks are cleared
  std::vector<int> _bindings;     // per clip track: index of the player's binding, or -1
};

}  // namespace engine
