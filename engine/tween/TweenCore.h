#pragma once
// TweenCore: the timeline shared by every tween (the state behind a Tween handle).
//
// A tween waits `delay` seconds (once, before its first loop), then starts: it captures its
// start value (Begin), runs onPlay, and plays `loops` loops of `duration` seconds (-1: endless).
// Restart loops jump back to the start at each loop; Yoyo loops play every second loop
// backwards. Its total time runs from 0 to duration * loops; a position inside the current
// loop, eased, gives the applied value.
//
// Callbacks:
//  - onPlay: once, when the tween starts after its delay.
//  - onRewind: each time the tween arrives back at its start: at the end of every backward
//    (yoyo) loop, and, inside a sequence that plays backwards, when the sequence takes it back
//    to its start.
//  - onComplete: when the last loop ends (never for endless loops); the value then is exactly the
//    end value (the start value after an even number of yoyo loops). Inside a sequence, each
//    time the sequence carries it to its end going forward.
// A callback that throws is logged and the tween goes on. Callbacks may kill tweens and create
// new ones; a tween created during the tween phase first advances in the next frame.
#include <cmath>
#include <functional>
#include <limits>

#include "engine/tween/Ease.h"

namespace engine {

class Object;

enum class LoopType {
  Restart,  // every loop plays from the start to the end
  Yoyo,     // loops alternate forward and backward
};

class TweenCore {
 public:
  // A frame step longer than this many loops skips the loops in between (their callbacks are
  // not run), so that a tiny duration cannot stall a frame.
  static constexpr int kMaxLoopsPerStep = 64;

  virtual ~TweenCore() = default;
  TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // -------------------------------------------------------------------------------------------
  // [SECTION] Settings (fixed once the tween has started, except the callbacks and loops)
  float duration = 0.0f;
  float delay = 0.0f;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  bool unscaledTime = false;
  std::function<void()> onPlay;
  std::function<void()> onComplete;
  std::function<void()> onRewind;

  // -------------------------------------------------------------------------------------------
  // [SECTION] State
  bool killed = false;     // ended without completing, or completed (top level): off the list
  bool completed = false;  // the last loop ended
  bool paused = false;
  bool nested = false;     // owned by a sequence, which drives it

  // Top-level frame step: counts down the delay, starts, and moves dt seconds on.
  void Advance(float dt);
  // Starts the tween now if it has not started (captures the start value, runs onPlay, applies
  // the start).
  void EnsureStarted();
  bool started() const { return _started; }
  // Moves to total time t (clamped to [0, Span()]), forwards or backwards, running the loop
  // callbacks on the way and applying the value at t.
  void GoTo(double t);
  // Jumps to the end of the last loop (the end of the current forward loop for endless loops),
  // runs onComplete and marks the tween completed.
  void Complete();
  double time() const { return _time; }
  // duration * loops (loops < 1 counts as endless), or infinity; 0 without a length.
  double Span() const;
  // The duration is a positive finite number. A tween without one (zero, negative, NaN or
  // infinite) completes in its first step, landing on its end value.
  bool HasLength() const { return std::isfinite(duration) && duration > 0.0f; }
  bool IsEndless() const { return loops < 1; }

  // True while the objects the tween acts on are alive.
  virtual bool TargetAlive() const = 0;
  // True when the tween (or, for a sequence, one of its tweens) acts on target.
  virtual bool HasTarget(const Object* target) const = 0;

 protected:
  // Captures the start value (called once, when the tween starts).
  virtual void Begin() {}
  // Moves within one loop from position `from` to position `to` (both in [0, duration], not
  // eased) and applies the value at `to`. `includeFrom` is set when `from` is the start of a
  // loop that begins here (the first loop, and every Restart loop), so that what lies exactly at
  // `from` happens too.
  virtual void Seek(double from, double to, bool includeFrom) = 0;
  // A Restart loop jumps from the end back to the start.
  virtual void OnRestart() {}

  // Runs a callback (copied first: it may replace itself) and logs what it throws. Nothing runs
  // while a tween is moved silently.
  static void Fire(const std::function<void()>& fn);

 public:
  // GoTo without running any callback (of this tween or of the tweens inside it).
  void GoToSilently(double t);

 private:
  double Position(long long loop, double local) const;
  void GoForward(double t);
  void GoBackward(double t);

  double _time = 0.0;
  float _delayLeft = -1.0f;  // < 0: not yet counted down
  bool _started = false;
  bool _atEnd = false;           // zero-length tweens: at their end
  bool _pendingRestart = false;  // a Restart loop ended; the next step begins a new loop
  static inline int s_silent = 0;
};

}  // namespace engine
