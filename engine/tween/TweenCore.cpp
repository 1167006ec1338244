/*
 * Moves one tween along a total time that runs across all its loops. Advance counts down the
 * delay, starts the tween and passes the new time to GoTo, which clamps it and walks there loop by
 * loop in either direction. Each stretch within a loop becomes one Seek. Callbacks may kill the
 * tween, so killed is tested again after them.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>

#include "engine/core/Errors.h"

namespace engine {

void TweenCore::Fire(const std::function<void()>& fn) {
  if (!fn || s_silent > 0) return;
  std::function<void()> copy = fn;
  CatchAndLog("Tween callback", copy);
}

void TweenCore::GoToSilently(double t) {
  ++s_silent;
  GoTo(t);
  --s_silent;
}

double TweenCore::Span() const {
  if (!HasLength()) return 0.0;
  if (IsEndless()) return std::numeric_limits<double>::infinity();
  return static_cast<double>(duration) * loops;
}

double TweenCore::Position(long long loop, double local) const {
  if (loopType == LoopType::Yoyo && (loop % 2) == 1) return duration - local;
  return local;
}

void TweenCore::EnsureStarted() {
  if (_started) return;
  // Set before Begin and onPlay, so a callback that calls GoTo or Complete on this tween does not
  // start it again.
  _started = true;
  // Settings are fixed from here on; the zero-length path then serves every tween without a length.
  if (!HasLength()) duration = 0.0f;
  Begin();
  Fire(onPlay);
  if (killed) return;
  Seek(0.0, 0.0, true);
}

void TweenCore::Advance(float dt) {
  if (killed || paused || nested) return;
  if (!_started) {
    if (_delayLeft < 0.0f) _delayLeft = delay > 0.0f ? delay : 0.0f;
    if (_delayLeft > 0.0f) {
      if (dt < _delayLeft) {
        _delayLeft -= dt;
        return;
      }
      // What the delay does not use up is played in this same step: with 0.25 s left and dt =
      // 0.75, the first loop gets 0.5 s.
      dt -= _delayLeft;
      _delayLeft = 0.0f;
    }
    EnsureStarted();
    if (killed) return;
  }
  GoTo(_time + dt);
  if (completed) killed = true;
}

void TweenCore::GoTo(double t) {
  if (!_started) EnsureStarted();
  if (killed) return;
  if (duration <= 0.0f) {
    // Zero length: the first step lands on the end, and it stays there.
    if (_atEnd) return;
    _atEnd = true;
    Seek(0.0, 0.0, false);
    if (killed) return;
    completed = true;
    Fire(onComplete);
    return;
  }
  const double span = Span();
  if (t < 0.0) t = 0.0;
  if (t > span) t = span;
  if (t > _time) {
    GoForward(t);
  } else if (t < _time) {
    GoBackward(t);
  }
}

void TweenCore::GoForward(double t) {
  const double d = duration;
  double current = _time;
  // Skip whole pairs of loops (keeping the direction) when the step spans too many.
  if (IsEndless() && (t - current) / d > kMaxLoopsPerStep) {
    // An even count keeps the yoyo direction. With d = 1, a step from 0 to 101 skips floor(37 / 2)
    // * 2 = 36 loops and plays the other 65.
    const double skip = std::floor(((t - current) / d - kMaxLoopsPerStep) / 2.0) * 2.0 * d;
    if (skip > 0.0) current += skip;
  }
  while (current < t && !killed) {
    long long loop = static_cast<long long>(std::floor(current / d));
    // Rounding in the division can name a loop that has already ended at current; its segment
    // would then make no progress.
    if (static_cast<double>(loop + 1) * d <= current) ++loop;
    const double base = static_cast<double>(loop) * d;
    const double loopEnd = static_cast<double>(loop + 1) * d;
    const double segmentEnd = t < loopEnd ? t : loopEnd;
    bool includeFrom = false;
    if (_pendingRestart) {
      _pendingRestart = false;
      OnRestart();
      if (killed) return;
      includeFrom = true;
    }
    Seek(Position(loop, current - base), Position(loop, segmentEnd - base), includeFrom);
    _time = segmentEnd;
    current = segmentEnd;
    if (killed) return;
    if (segmentEnd == loopEnd) {
      const long long endedLoops = loop + 1;
      if (loopType == LoopType::Yoyo && (endedLoops % 2) == 0) Fire(onRewind);
      if (killed) return;
      if (!IsEndless() && endedLoops >= loops) {
        completed = true;
        Fire(onComplete);
        return;
      }
      // The jump back waits for the next forward move, so a step that stops exactly on a loop end
      // leaves the end value applied.
      if (loopType == LoopType::Restart) _pendingRestart = true;
    }
  }
}

void TweenCore::GoBackward(double t) {
  const double d = duration;
  double current = _time;
  completed = false;
  _pendingRestart = false;
  while (current > t && !killed) {
    // Going backward, a boundary belongs to the loop before it: with d = 1, current = 2 gives loop
    // 1, walked from 2 down to 1.
    long long loop = static_cast<long long>(std::ceil(current / d)) - 1;
    if (static_cast<double>(loop) * d >= current) --loop;
    const double loopStart = static_cast<double>(loop) * d;
    const double segmentEnd = t > loopStart ? t : loopStart;
    Seek(Position(loop, current - loopStart), Position(loop, segmentEnd - loopStart), false);
    _time = segmentEnd;
    current = segmentEnd;
    if (killed) return;
    if (current == 0.0) Fire(onRewind);
  }
}

void TweenCore::Complete() {
  if (killed || completed) return;
  EnsureStarted();
  if (killed) return;
  if (!IsEndless() || duration <= 0.0f) {
    GoTo(Span());
    return;
  }
  // Endless: finish the current loop at its far end.
  double local = _time - std::floor(_time / duration) * duration;
  const long long loop = static_cast<long long>(std::floor(_time / duration));
  // With duration 2 and _time 3, a yoyo tween is in loop 1, which plays backwards, so its far end
  // is position 0.
  const double to = loopType == LoopType::Yoyo && (loop % 2) == 1 ? 0.0 : duration;
  Seek(Position(loop, local), to, false);
  if (killed) return;
  completed = true;
  Fire(onComplete);
}

}  // namespace engine
