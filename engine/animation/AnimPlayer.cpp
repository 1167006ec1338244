/*
 * Plays clips by keeping one state per clip and a shared table of bound transforms, each with its
 * rest pose. The Play calls only set weights, targets and fade rates; Advance then does the work
 * of a frame. It moves each playing state, queues the callbacks and events it passed, runs that
 * queue, and last blends the poses into the transforms. States and bindings are only ever
 * appended, so the state pointers in the queue and the binding indices held by states stay valid.
 */
#include "engine/animation/AnimPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationModule.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// At most this many passes of one point per step (a looping clip with a huge step).
constexpr int kMaxPassesPerStep = 8;

// Counts how often a move from before to after passes n. The starting point is excluded and the
// arrival included, so two steps meeting exactly at n count it once, and a move starting on n does
// not count it. Looping counts whole-number crossings: from 0.9 to 2.3 with n = 0.25, floor(2.05)
// - floor(0.65) = 2 passes, at 1.25 and 2.25.
int Passes(bool looping, bool forward, float before, float after, float n) {
  if (!looping) return forward ? (before < n && n <= after) : (after <= n && n < before);
  const float count = forward ? std::floor(after - n) - std::floor(before - n) : std::ceil(before - n) - std::ceil(after - n);
  return std::clamp(static_cast<int>(count), 0, kMaxPassesPerStep);
}

// Starts from the rest value so that an axis without keys keeps it while its neighbours are
// animated.
Vector3 Sample(const std::array<AnimationCurve, 3>& curves, float t, const Vector3& rest) {
  Vector3 v = rest;
  for (int a = 0; a < 3; ++a) {
    const AnimationCurve& c = curves[static_cast<size_t>(a)];
    if (c.Length() > 0) v[a] = c.Evaluate(t);
  }
  return v;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// [SECTION] Playing

AnimState& AnimPlayer::GetOrCreateState(const Ref<AnimationClip>& clip) {
  if (!clip) throw MissingReferenceError("AnimPlayer: the clip is not set");
  if (AnimState* s = GetState(clip)) return *s;
  _states.push_back(std::make_unique<AnimState>(clip));
  AnimState& s = *_states.back();
  s._bindings.clear();
  // Keeps one binding index per track in track order; WritePose pairs the two lists by position.
  for (const AnimationTrack& track : clip->tracks) s._bindings.push_back(Bind(track.path));
  return s;
}

AnimState* AnimPlayer::GetState(const Ref<AnimationClip>& clip) const {
  const AnimationClip* c = clip.Get();
  if (!c) return nullptr;
  for (const auto& s : _states)
    if (s->_clip.Get() == c) return s.get();
  return nullptr;
}

// Shared start of both kinds of Play. It leaves the weight alone, so a fade can begin from
// whatever weight the state has now.
AnimState& AnimPlayer::Begin(const Ref<AnimationClip>& clip) {
  AnimState& s = GetOrCreateState(clip);
  s.ClearCallbacks();
  if (!s.isLooping() && s._speed >= 0.0f && s._time >= s.length()) s._time = 0.0f;
  s._playing = true;
  return s;
}

AnimState& AnimPlayer::Play(const Ref<AnimationClip>& clip) {
  AnimState& s = Begin(clip);
  for (const auto& other : _states)
    if (other.get() != &s && other->_playing) StopState(*other);
  s._weight = 1.0f;
  s._targetWeight = 1.0f;
  s._fadeRate = 0.0f;
  return s;
}

AnimState& AnimPlayer::Play(const Ref<AnimationClip>& clip, float fadeDuration, FadeMode mode) {
  if (!clip) throw MissingReferenceError("AnimPlayer: the clip is not set");
  float duration = fadeDuration;
  if (mode == FadeMode::NormalizedDuration) duration *= GetOrCreateState(clip).length();
  // Written as a negated test so that a NaN duration also plays at once instead of reaching the
  // divisions below.
  if (!(duration > 0.0f)) return Play(clip);
  AnimState& s = Begin(clip);
  s._targetWeight = 1.0f;
  // With weight 0.4 and duration 0.5, FixedSpeed gives 2 per second and arrives after 0.3 s; the
  // other modes give 0.6 / 0.5 = 1.2 per second and arrive after 0.5 s.
  s._fadeRate = mode == FadeMode::FixedSpeed ? 1.0f / duration : (1.0f - s._weight) / duration;
  for (const auto& other : _states) {
    if (other.get() == &s || !other->_playing) continue;
    other->_targetWeight = 0.0f;
    other->_fadeRate = mode == FadeMode::FixedSpeed ? 1.0f / duration : other->_weight / duration;
  }
  return s;
}

AnimState& AnimPlayer::Play(const ClipTransition& transition) {
  AnimState& s = Play(transition.clip, transition.fadeDuration, transition.fadeMode);
  // The speed stays on the state: a later Play by clip alone does not reset it.
  s._speed = transition.speed;
  return s;
}

bool AnimPlayer::IsPlaying(const Ref<AnimationClip>& clip) const {
  const AnimState* s = GetState(clip);
  return s && s->_playing && s->_targetWeight > 0.0f;
}

bool AnimPlayer::IsPlaying() const {
  return std::any_of(_states.begin(), _states.end(), [](const auto& s) { return s->_playing; });
}

// Leaves speed, callbacks and generation alone, so callbacks already queued for this state still
// run after it stops.
void AnimPlayer::StopState(AnimState& s) {
  s._playing = false;
  s._weight = 0.0f;
  s._targetWeight = 0.0f;
  s._fadeRate = 0.0f;
  s._time = 0.0f;
}

void AnimPlayer::Stop() {
  for (const auto& s : _states) StopState(*s);
}

void AnimPlayer::Stop(const Ref<AnimationClip>& clip) {
  if (AnimState* s = GetState(clip)) StopState(*s);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Lifecycle

void AnimPlayer::OnEnable() { Engine::Instance().GetModule<AnimationModule>().Register(this); }

void AnimPlayer::OnDisable() {
  if (auto* m = Engine::Instance().FindModule<AnimationModule>()) m->Unregister(this);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Stepping

void AnimPlayer::Collect(AnimState& s, float beforeTime, float afterTime) {
  // Without movement there is no direction and nothing was passed, so a paused state standing on a
  // point does not repeat it.
  if (afterTime == beforeTime) return;
  const bool forward = afterTime > beforeTime;
  const bool looping = s.isLooping();
  const float length = s.length();
  const float before = beforeTime / length;
  const float after = afterTime / length;
  // Each entry records the current generation, which lets Advance drop it if the state is played
  // again before its turn.
  for (const AnimState::Callback& c : s._callbacks)
    for (int k = Passes(looping, forward, before, after, c.normalizedTime); k > 0; --k)
      _pending.push_back({&s, s._generation, c.fn, {}, false});
  if (const AnimationClip* clip = s._clip.Get()) {
    for (const AnimationEvent& e : clip->events)
      for (int k = Passes(looping, forward, before, after, e.time / length); k > 0; --k)
        _pending.push_back({&s, s._generation, nullptr, e, true});
  }
  if (s._endCallback && !s.isFadingOut()) {
    int passes;
    if (!looping) {
      passes = forward ? (before < 1.0f && after >= 1.0f) : (after <= 0.0f && before > 0.0f);
    } else {
      const float count = forward ? std::floor(after) - std::floor(before) : std::ceil(before) - std::ceil(after);
      passes = std::clamp(static_cast<int>(count), 0, kMaxPassesPerStep);
    }
    for (; passes > 0; --passes) _pending.push_back({&s, s._generation, s._endCallback, {}, false});
  }
}

void AnimPlayer::Advance(float dt) {
  _pending.clear();
  for (const auto& owned : _states) {
    AnimState& s = *owned;
    if (!s._playing) continue;
    if (s._weight != s._targetWeight) s._weight = Mathf::MoveTowards(s._weight, s._targetWeight, s._fadeRate * dt);
    const float before = s._time;
    s._time += s._speed * dt;
    Collect(s, before, s._time);
    // Must follow Collect, since stopping resets the time: events passed during the last step of a
    // fade-out are still queued.
    if (s._weight <= 0.0f && s._targetWeight <= 0.0f) StopState(s);
  }

  // Callbacks may call Play and so add states or clear callbacks. They run only after the loop
  // over the states, from a local list that owns its functions.
  std::vector<Pending> pending = std::move(_pending);
  _pending.clear();
  for (Pending& p : pending) {
    if (p.state->_generation != p.generation) continue;  // played again: its callbacks were cleared
    if (p.isEvent) {
      const AnimationEvent event = p.event;
      CatchAndLog("AnimPlayer event", [this, &event] { OnAnimationEvent.Invoke(event); });
    } else {
      CatchAndLog("AnimPlayer callback", p.fn);
    }
  }

  // Comes after the callbacks so that a clip started by one of them already shows in this frame's
  // pose.
  WritePose();
}

// Clips that name the same path share one binding, and its rest pose is read only the first time.
// A path that finds no transform is stored too, with an empty target that WritePose skips; it is
// not searched for again.
int AnimPlayer::Bind(const std::string& path) {
  for (size_t i = 0; i < _bindings.size(); ++i)
    if (_bindings[i].path == path) return static_cast<int>(i);
  Binding b;
  b.path = path;
  Transform* t = path.empty() ? transform() : transform()->Find(path);
  if (t) {
    b.target = Ref<Transform>(t);
    b.restPosition = t->localPosition();
    b.restRotation = t->localRotation();
    b.restEuler = t->localEulerAngles();
    b.restScale = t->localScale();
  }
  _bindings.push_back(std::move(b));
  return static_cast<int>(_bindings.size()) - 1;
}

void AnimPlayer::WritePose() {
  float total = 0.0f;
  for (const auto& s : _states)
    if (s->_playing && s->_weight > 0.0f && s->_clip) total += s->_weight;
  if (total <= 0.0f) return;

  for (Binding& b : _bindings) {
    b.position = Vector3::Zero();
    // All zeros rather than identity, because this is the start of a weighted sum.
    b.rotation = Quaternion(0.0f, 0.0f, 0.0f, 0.0f);
    b.scale = Vector3::Zero();
    b.positionWeight = b.rotationWeight = b.scaleWeight = 0.0f;
  }

  for (const auto& owned : _states) {
    const AnimState& s = *owned;
    const AnimationClip* clip = s._clip.Get();
    if (!s._playing || s._weight <= 0.0f || !clip) continue;
    const float w = s._weight;
    // Wraps or clamps only the sampling time; the state's own time keeps running, as Collect needs
    // it to count loops.
    const float t = clip->loop ? Mathf::Repeat(s._time, s.length()) : Mathf::Clamp(s._time, 0.0f, clip->length);
    for (size_t i = 0; i < clip->tracks.size() && i < s._bindings.size(); ++i) {
      if (s._bindings[i] < 0) continue;
      Binding& b = _bindings[static_cast<size_t>(s._bindings[i])];
      if (!b.target) continue;
      const AnimationTrack& track = clip->tracks[i];
      if (track.HasPosition()) {
        b.position += Sample(track.position, t, b.restPosition) * w;
        b.positionWeight += w;
      }
      if (track.HasRotation()) {
        Quaternion q = Quaternion::Euler(Sample(track.rotation, t, b.restEuler));
        // q and -q are the same rotation, but summed with opposite signs they would cancel.
        // Flipping each one to the rest rotation's side keeps the sum meaningful.
        if (Quaternion::Dot(q, b.restRotation) < 0.0f) q = Quaternion(-q.x, -q.y, -q.z, -q.w);
        b.rotation = Quaternion(b.rotation.x + q.x * w, b.rotation.y + q.y * w, b.rotation.z + q.z * w,
                                b.rotation.w + q.w * w);
        b.rotationWeight += w;
      }
      if (track.HasScale()) {
        b.scale += Sample(track.scale, t, b.restScale) * w;
        b.scaleWeight += w;
      }
    }
  }

  // Weights that add up to less than 1 leave the rest of the pose at the rest value.
  const float norm = std::max(1.0f, total);
  for (Binding& b : _bindings) {
    Transform* target = b.target.Get();
    if (!target) continue;
    if (b.positionWeight > 0.0f) {
      // The share of states that do not animate this property goes to the rest value. With weights
      // 1 and 0.5 where only the second has position keys, norm is 1.5 and rest is 1, so the
      // result is (0.5 * sampled + 1 * rest position) / 1.5.
      const float rest = norm - b.positionWeight;
      target->SetLocalPosition(rest > 0.0f ? (b.position + b.restPosition * rest) / norm : b.position / norm);
    }
    if (b.rotationWeight > 0.0f) {
      const float rest = norm - b.rotationWeight;
      const Quaternion& r = b.restRotation;
      Quaternion q = b.rotation;
      if (rest > 0.0f) q = Quaternion(q.x + r.x * rest, q.y + r.y * rest, q.z + r.z * rest, q.w + r.w * rest);
      // Normalizing takes the place of the division by norm used for position and scale.
      target->SetLocalRotation(q.Normalized());
    }
    if (b.scaleWeight > 0.0f) {
      const float rest = norm - b.scaleWeight;
      target->SetLocalScale(rest > 0.0f ? (b.scale + b.restScale * rest) / norm : b.scale / norm);
    }
  }
}

}  // namespace engine
