/*
 * Builds tweens and gives out handles that configure and control them. A factory creates a core,
 * fills in its shape, registers it with the module and wraps the same shared core in a handle.
 * Setters and controls then write straight into that core, which the module reads at its next
 * step, so chained settings made before that step take effect from the start. Calls on an empty or
 * killed handle change nothing.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/SequenceTween.h"
#include "engine/tween/TweenModule.h"
#include "engine/tween/Vector3Tween.h"

namespace engine {

// The module and the handle share ownership, so dropping the handle doesn't stop the tween.
Tween Tween::Start(std::shared_ptr<TweenCore> core) {
  TweenModule::Get().Add(core);
  return Tween(std::move(core));
}

namespace {

// Copies the default ease at creation, so a later SetDefaultEase leaves existing tweens as they
// are. The constructor throws on a null target before anything is registered.
std::shared_ptr<Vector3Tween> Make(Vector3Tween::Kind kind, Transform* target, float duration) {
  auto t = std::make_shared<Vector3Tween>(kind, target);
  t->duration = duration;
  t->ease = TweenModule::Get().defaultEase;
  return t;
}

}  // namespace

Tween Tween::Move(Transform* target, const Vector3& endValue, float duration) {
  auto t = Make(Vector3Tween::Kind::Position, target, duration);
  t->endValue = endValue;
  return Start(std::move(t));
}

// The target is passed beside the accessors because its lifetime is what gets checked before get
// or set runs.
Tween Tween::MakeCustom(Object* target, std::function<Vector3()> get, std::function<void(const Vector3&)> set,
                        const Vector3& endValue, float duration) {
  auto t = std::make_shared<Vector3Tween>(target, std::move(get), std::move(set));
  t->duration = duration;
  t->ease = TweenModule::Get().defaultEase;
  t->endValue = endValue;
  return Start(std::move(t));
}

Tween Tween::Scale(Transform* target, const Vector3& endValue, float duration) {
  auto t = Make(Vector3Tween::Kind::Scale, target, duration);
  t->endValue = endValue;
  return Start(std::move(t));
}

Tween Tween::PunchScale(Transform* target, const Vector3& punch, float duration, int vibrato, float elasticity) {
  auto t = Make(Vector3Tween::Kind::PunchScale, target, duration);
  t->punch = punch;
  t->vibrato = vibrato;
  t->elasticity = elasticity;
  return Start(std::move(t));
}

Tween Tween::ShakePosition(Transform* target, float duration, const Vector3& strength, int vibrato, float randomness,
                           bool snapping, bool fadeOut) {
  auto t = Make(Vector3Tween::Kind::ShakePosition, target, duration);
  t->strength = strength;
  t->vibrato = vibrato;
  t->randomness = randomness;
  t->snapping = snapping;
  t->fadeOut = fadeOut;
  return Start(std::move(t));
}

// Doesn't take the default ease; the core's constructor picks Linear. Fill the sequence before its
// first step: while empty it has zero duration and, without a delay, that step completes and kills
// it.
engine::Sequence Tween::Sequence() {
  auto s = std::make_shared<SequenceTween>();
  TweenModule::Get().Add(s);
  return engine::Sequence(std::move(s));
}

int Tween::KillAll(const Object* target, bool complete) {
  // Null ends nothing; it doesn't stand for every target.
  if (!target) return 0;
  return TweenModule::Get().KillAll(target, complete);
}

void Tween::SetDefaultEase(Ease ease) { TweenModule::Get().defaultEase = ease; }
Ease Tween::DefaultEase() { return TweenModule::Get().defaultEase; }

Tween& Tween::SetEase(Ease ease) {
  if (Editable()) _core->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // Read at the first step, or at insertion for a tween placed in a sequence; later changes have
  // no effect. Advance treats a negative delay as zero.
  if (Editable()) _core->delay = seconds;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (Editable()) {
    // Normalises the count: -5 becomes -1 (endless), 0 becomes 1, and 3 stays 3.
    _core->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    _core->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
  if (Editable()) _core->unscaledTime = unscaled;
  return *this;
}

Tween& Tween::OnPlay(std::function<void()> fn) {
  if (Editable()) _core->onPlay = std::move(fn);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (Editable()) _core->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnRewind(std::function<void()> fn) {
  if (Editable()) _core->onRewind = std::move(fn);
  return *this;
}

void Tween::Kill(bool complete) {
  // A nested tween is left alone, since its sequence still drives it.
  if (!Editable() || _core->nested) return;
  std::shared_ptr<TweenCore> keep = _core;  // a callback may drop this handle
  // Completion has to come before the killed flag, because Complete and GoTo do nothing on a
  // killed core.
  if (complete && keep->TargetAlive()) keep->Complete();
  keep->killed = true;
}

void Tween::Pause() {
  // Tested in Advance alone, so pausing a tween inside a sequence doesn't hold it back; pause the
  // sequence instead.
  if (Editable()) _core->paused = true;
}

void Tween::Play() {
  if (Editable()) _core->paused = false;
}

// The target is asked directly because the module sets killed for a destroyed target only at its
// next step.
bool Tween::IsActive() const { return _core && !_core->killed && !_core->completed && _core->TargetAlive(); }

}  // namespace engine
