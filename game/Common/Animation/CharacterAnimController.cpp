/*
 * Runs the character's poses from two flags, hasKneeledDown and isReadyToKnock, which TryKnock
 * reads to pick the next move. Each move plays a clip through animPlayer, and what follows it
 * arrives as a state callback wrapped by Bound. Awake fetches animPlayer, so it has to run before
 * Start plays the first idle clip. KnockSpeed is shared: the channel handler only stores it, and
 * Knock and OnBowEnd apply it to the clip.
 */
#include "Common/Animation/CharacterAnimController.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"

namespace {

const engine::Ref<engine::AnimationClip>& First(const CustomAnimClip& set, const char* field) {
  // An unset list and an empty one are both refused here, because front() on an empty vector is
  // undefined.
  if (!set.clip || set.clip->empty())
    throw engine::ArgumentOutOfRangeError(std::string("CharacterAnimController: ") + field + " holds no clip");
  return set.clip->front();
}

}  // namespace

std::function<void()> CharacterAnimController::Bound(std::function<void(CharacterAnimController&)> fn) {
  // The callback captures a Ref instead of a bare this, so one that fires after the controller is
  // gone does nothing.
  engine::Ref<CharacterAnimController> self(this);
  return [self, fn = std::move(fn)] {
    if (self) fn(*self.Get());
  };
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Lifecycle

void CharacterAnimController::Awake() { animPlayer = engine::Ref<engine::AnimPlayer>(GetComponent<engine::AnimPlayer>()); }

void CharacterAnimController::OnEnable() {
  if (KnockSpeedChangeEvent) {
    KnockSpeedChangeEvent->OnEventRaised.Add<&CharacterAnimController::OnKnockSpeedChange>(this);
    // KnockSpeedChangeEvent is public and may be reassigned while enabled, so the channel actually
    // joined is kept for OnDisable to leave.
    _subscribed = KnockSpeedChangeEvent;
  }
}

void CharacterAnimController::OnDisable() {
  if (_subscribed) _subscribed->OnEventRaised.Remove<&CharacterAnimController::OnKnockSpeedChange>(this);
  _subscribed.Reset();
}

void CharacterAnimController::Start() { Idle(); }

// ---------------------------------------------------------------------------------------------
// [SECTION] Requests

void CharacterAnimController::TryKnock() {
  if (!hasKneeledDown) {
    Kneel();
  } else if (isReadyToKnock) {
    Knock();
  } else {
    KneelToKnock();
  }
}

void CharacterAnimController::OnKnockSpeedChange(float alpha) {
  // With the default limits 0.1 and 4, alpha 0.5 gives 2.05.
  KnockSpeed = minKnockSpeed + (maxKnockSpeed - minKnockSpeed) * alpha;
}

void CharacterAnimController::PlayAudio(const engine::Ref<engine::AudioClip>& clip, bool isLoop) {
  CharacterAudio->loop = isLoop;
  CharacterAudio->clip = clip;
  if (clip) {
    CharacterAudio->Play();
  } else {
    CharacterAudio->Stop();
  }
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Poses

void CharacterAnimController::Idle() {
  hasKneeledDown = false;
  if (IdleAnimClips.empty()) throw engine::ArgumentOutOfRangeError("CharacterAnimController: IdleAnimClips holds no clip");
  const auto& clip = IdleAnimClips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(IdleAnimClips.size())))];
  engine::AnimState& state = animPlayer->Play(clip, 1.0f, engine::FadeMode::FixedSpeed);
  state.SetEndCallback(Bound([](CharacterAnimController& c) { c.Idle(); }));
}

void CharacterAnimController::Kneel() {
  // Tested before Play, since afterwards the clip would count as playing and the sound would be
  // skipped.
  if (!animPlayer->IsPlaying(KneelTransition.clip)) PlayAudio(KneelAudio, false);
  animPlayer->Play(KneelTransition);
  hasKneeledDown = true;
  isReadyToKnock = false;
}

void CharacterAnimController::KneelToKnock() {
  engine::AnimState& state = animPlayer->Play(KneelToKnockAnim);
  state.SetSpeed(KneelToKnockAnimSpeed);
  state.SetEndCallback(Bound([](CharacterAnimController& c) {
    // The flag is set after Knock, so if Knock throws for lack of clips, the next request repeats
    // this move.
    c.Knock();
    c.isReadyToKnock = true;
  }));
}

void CharacterAnimController::Knock() {
  const int count = knockAnim.clip ? static_cast<int>(knockAnim.clip->size()) : 0;
  if (count == 0) throw engine::ArgumentOutOfRangeError("CharacterAnimController: knockAnim holds no clip");
  currentKnockAnimIndex = (currentKnockAnimIndex + 1) % count;
  const engine::Ref<engine::AnimationClip> clip = (*knockAnim.clip)[static_cast<size_t>(currentKnockAnimIndex)];
  engine::AnimState& state = animPlayer->IsPlaying(clip)
                                 ? animPlayer->Play(clip)
                                 : animPlayer->Play(clip, 0.5f, engine::FadeMode::NormalizedDuration);
  engine::AnimState* bow = &state;
  state.AddCallback(1.0f, Bound([bow](CharacterAnimController& c) { c.OnBowEnd(*bow); }));
  // With the default limit 0.5, a bow rising through 0.3 turns down from there, while one at 0.7
  // keeps the negative speed set by OnBowEnd.
  if (state.normalizedTime() < KnockAllowNormalizedTime) {
    state.SetSpeed(knockAnim.speed * KnockSpeed);
    // Backward play can carry the time below 0; resetting it makes the new bow start at the clip's
    // beginning.
    if (state.normalizedTime() <= 0.0f) state.SetNormalizedTime(0.0f);
  }
}

void CharacterAnimController::OnBowEnd(engine::AnimState& state) {
  // Steps back from 1.0, where the bow-end callback sits, before the direction is reversed.
  state.SetNormalizedTime(0.99f);
  state.SetSpeed(knockAnim.speed * -KnockSpeed);
  if (KnockedGroundEvent) KnockedGroundEvent->RaiseEvent();
  PlayAudio(knockAnim.GetAudioClipRandomly(), false);
}

void CharacterAnimController::Lazy() {
  if (LazyAnim.OnPlayed) LazyAnim.OnPlayed->Invoke();
  engine::AnimState& state = animPlayer->Play(First(LazyAnim, "LazyAnim"));
  state.SetSpeed(LazyAnim.speed);
  state.SetEndCallback(Bound([](CharacterAnimController& c) { c.OnLazyEnd(); }));
  PlayAudio(LazyAnim.GetAudioClipRandomly(), false);
}

void CharacterAnimController::OnLazyEnd() {
  if (LazyAnim.OnEnded) LazyAnim.OnEnded->Invoke();
  // OnEnded has already fired by now, so a looping set reports its end too.
  if (LazyAnim.isLoop) return;
  engine::AnimState& state = animPlayer->Play(First(DefaultLazyAnim, "DefaultLazyAnim"));
  // Looped, so this sound repeats until another PlayAudio call replaces it.
  PlayAudio(DefaultLazyAnim.GetAudioClipRandomly(), true);
  state.SetSpeed(DefaultLazyAnim.speed);
}
