#pragma once
// Sequence: a handle to a timeline of tweens and callbacks (see SequenceTween.h for how it
// plays). Made by Tween::Sequence(); fill it in the frame it is made, before it starts:
//
//   engine::Sequence s = engine::Tween::Sequence();
//   s.Append(engine::Tween::MoveBody(body, target, 1.0f).SetEase(engine::Ease::InOutQuad));
//   s.InsertCallback(0.0f, [this] { ... });
//   s.SetLoops(-1, engine::LoopType::Yoyo).SetDelay(2.0f);
//
// A tween put in a sequence stops advancing by itself; the sequence plays it, and killing the
// sequence kills it. Items added after the sequence has started are ignored (with a warning).
#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace engine {

class SequenceTween;

class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<SequenceTween> core);

  // Adds tween at the end of the timeline.
  Sequence& Append(const Tween& tween);
  // Adds tween at position `at` (seconds), without moving the end unless it reaches further.
  Sequence& Insert(float at, const Tween& tween);
  // Lengthens the timeline by `seconds` of nothing.
  Sequence& AppendInterval(float seconds);
  // Runs fn when the timeline passes `at` (see SequenceTween.h for both directions).
  Sequence& InsertCallback(float at, std::function<void()> fn);
  Sequence& AppendCallback(std::function<void()> fn);

 private:
  SequenceTween* Timeline() const;
  bool Open(const char* what) const;
  bool Takes(const Tween& tween) const;
};

}  // namespace engine
