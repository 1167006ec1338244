#pragma once
// Tween: a handle to a running tween, and the factories that start them.
//
//   engine::Tween::KillAll(transform());
//   engine::Tween::PunchScale(transform(), {0.1f, 0.1f, 0.1f}, 0.1f, 1, 1.0f);
//   engine::Tween::MoveBody(body, target, 2.0f)
//       .SetEase(engine::Ease::InOutQuad).SetLoops(-1, engine::LoopType::Yoyo).SetDelay(1.0f)
//       .OnPlay([this] { ... }).OnRewind([this] { ... });
//
// A tween starts playing when it is made; it first moves in the next Animate phase (the same
// frame when made during Update), after its delay. It holds its target by Ref and ends, without
// callbacks, once the target is destroyed. Its last step lands exactly on the end value. Settings
// are read when the tween starts (after the delay); set them in the same frame as the factory
// call. See TweenCore.h for loops and callbacks, Vector3Tween.h for the punch and shake shapes,
// and Ease.h for the eases (new tweens take the module's default ease, OutQuad unless changed
// with SetDefaultEase).
//
// A handle is cheap to copy; an empty or ended handle ignores every call. Handles keep the
// tween's state alive, not the tween running: a tween ends by itself when it completes.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Sequence;

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> core) : _core(std::move(core)) {}

  // -----------------------------------------------------------------------------------------------
  // [SECTION] Factories (target must be set; a null target throws MissingReferenceError)

  // The transform's world position to endValue.
  static Tween Move(Transform* target, const Vector3& endValue, float duration);
  // A physics body's position to endValue. Body is the physics module's rigid body, or any
  // component with `Vector3 position() const` and `void MovePosition(const Vector3&)`; the body
  // is the tween's target. (A Transform moves its world position, as Move.)
  template <class Body>
  static Tween MoveBody(Body* body, const Vector3& endValue, float duration);
  static Tween MoveBody(Transform* body, const Vector3& endValue, float duration) {
    return Move(body, endValue, duration);
  }
  // The transform's local scale to endValue.
  static Tween Scale(Transform* target, const Vector3& endValue, float duration);
  // Swings the local scale out along punch and back to where it was (see Vector3Tween.h).
  static Tween PunchScale(Transform* target, const Vector3& punch, float duration, int vibrato = 10,
                          float elasticity = 1.0f);
  // Shakes the local position by up to strength per axis and brings it back (see Vector3Tween.h).
  static Tween ShakePosition(Transform* target, float duration, const Vector3& strength, int vibrato = 10,
                             float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
  // An empty sequence (see Sequence.h).
  static engine::Sequence Sequence();

  // Ends every tween acting on target (top-level tweens whose target it is, and sequences that
  // hold such a tween), without completing them unless `complete` is set (then each jumps to its
  // end and runs onComplete first). Returns how many ended.
  static int KillAll(const Object* target, bool complete = false);
  static void SetDefaultEase(Ease ease);
  static Ease DefaultEase();

  // -----------------------------------------------------------------------------------------------
  // [SECTION] Settings (chainable)
  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // loops: how many loops (-1: endless); Yoyo plays every second loop backwards.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Advance by the unscaled frame time (ignores Time::timeScale()).
  Tween& SetUnscaledTime(bool unscaled = true);
  Tween& OnPlay(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnRewind(std::function<void()> fn);

  // -----------------------------------------------------------------------------------------------
  // [SECTION] Control
  // Ends the tween; with complete, it first jumps to its end and runs onComplete.
  void Kill(bool complete = false);
  // Jumps to the end, runs onComplete and ends.
  void Complete() { Kill(true); }
  void Pause();
  // Resumes a paused tween (tweens play when made).
  void Play();

  // -----------------------------------------------------------------------------------------------
  // [SECTION] State
  // Still running (or waiting for its delay): not completed, killed, or out of target.
  bool IsActive() const;
  bool IsPlaying() const { return IsActive() && !_core->paused && _core->started(); }
  bool IsComplete() const { return _core && _core->completed; }
  // Total time played so far, excluding the delay (seconds).
  double Elapsed() const { return _core ? _core->time() : 0.0; }
  float Duration() const { return _core ? _core->duration : 0.0f; }

  const std::shared_ptr<TweenCore>& core() const { return _core; }

 protected:
  static Tween Start(std::shared_ptr<TweenCore> core);
  bool Editable() const { return _core && !_core->killed; }

  std::shared_ptr<TweenCore> _core;

 private:
  static Tween MakeCustom(Object* target, std::function<Vector3()> get, std::function<void(const Vector3&)> set,
                          const Vector3& endValue, float duration);
};

template <class Body>
Tween Tween::MoveBody(Body* body, const Vector3& endValue, float duration) {
  static_assert(std::is_base_of_v<Component, Body>, "Tween::MoveBody: the body must be a component");
  // The accessors run only while the body lives (the tween checks its Ref first).
  return MakeCustom(
      body, [body] { return body->position(); }, [body](const Vector3& p) { body->MovePosition(p); }, endValue,
      duration);
}

}  // namespace engine
