/*
 * Answers length and looping from the clip, tolerating a missing one, and stores the callbacks
 * registered on the state.
 */
#include "engine/animation/AnimState.h"

namespace engine {

namespace {
constexpr float kMinLength = 1e-6f;
}

AnimState::AnimState(Ref<AnimationClip> clip) : _clip(std::move(clip)) {}

float AnimState::length() const {
  const AnimationClip* c = _clip.Get();
  // The positive floor keeps normalizedTime() from dividing by zero when the clip is missing or
  // empty.
  return c && c->length > kMinLength ? c->length : kMinLength;
}

bool AnimState::isLooping() const {
  const AnimationClip* c = _clip.Get();
  return c && c->loop;
}

void AnimState::AddCallback(float normalizedTime, std::function<void()> fn) {
  if (fn) _callbacks.push_back({normalizedTime, std::move(fn)});
}

void AnimState::SetEndCallback(std::function<void()> fn) { _endCallback = std::move(fn); }

void AnimState::ClearCallbacks() {
  _callbacks.clear();
  _endCallback = nullptr;
  // Lets code holding an earlier count notice that its callbacks were cleared.
  ++_generation;
}

}  // namespace engine
