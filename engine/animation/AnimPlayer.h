#pragma once
// AnimPlayer: plays animation clips on the transforms under its object, one state per clip
// (AnimState.h), blending the states by weight with fades.
//
// Playing:
//  - Play(clip): at once. The clip's state gets full weight, every other state stops (weight 0,
//    time back to 0). The state continues from its current time.
//  - Play(clip, fadeDuration, mode): with a fade (FadeMode in AnimState.h): the state fades in
//    to weight 1 and every other playing state fades out; a state that fades out completely
//    stops (its time goes back to 0). A fade of 0 or less plays at once. The state continues from
//    its current time.
//  - Play(transition): the transition's fade, then its speed on the state.
// Every Play returns the clip's state and clears that state's callbacks. A non-looping state
// that has played to its end (time at or past its length with a speed not below 0) starts again
// from 0 when played; one running backwards keeps its time.
//  - IsPlaying(clip): the clip's state plays and is not fading out.
//
// Each Animate phase (after the tweens; AnimationModule), for each enabled player on an active
// object, in the order they were enabled: every playing state moves its weight and time; then
// the callbacks and the clip events (OnAnimationEvent) that fell in this step run, state by
// state in play order (a state's time callbacks, then its clip events, then its end callback);
// then the pose is written: for each animated transform property the playing states' values are
// averaged by weight, blended with the transform's rest value (its value when the player first
// bound that transform) where the weights add up to less than 1. Rotations are blended as
// quaternions. Properties no state animates are left alone, and nothing is written while no
// state has weight.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimState.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipTransition.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class AnimPlayer : public Component {
 public:
  AnimState& Play(const Ref<AnimationClip>& clip);
  AnimState& Play(const Ref<AnimationClip>& clip, float fadeDuration, FadeMode mode = FadeMode::FixedSpeed);
  AnimState& Play(const ClipTransition& transition);
  bool IsPlaying(const Ref<AnimationClip>& clip) const;
  // Any state plays (fading out included).
  bool IsPlaying() const;

  // The clip's state, or null when the clip has never been played here.
  AnimState* GetState(const Ref<AnimationClip>& clip) const;
  // The clip's state, made (stopped, at time 0) when there is none.
  AnimState& GetOrCreateState(const Ref<AnimationClip>& clip);
  const std::vector<std::unique_ptr<AnimState>>& states() const { return _states; }

  // Stops every state (weight 0, time 0); the pose stays as it is.
  void Stop();
  void Stop(const Ref<AnimationClip>& clip);

  // A clip event passed by a playing state.
  Delegate<const AnimationEvent&> OnAnimationEvent;

  void OnEnable() override;
  void OnDisable() override;

  // Engine use (AnimationModule): one Animate step of dt seconds.
  void Advance(float dt);

 private:
  struct Binding {
    std::string path;
    Ref<Transform> target;
    Vector3 restPosition;
    Quaternion restRotation;
    Vector3 restEuler;
    Vector3 restScale;
    // accumulators of one step
    Vector3 position;
    float positionWeight = 0.0f;
    Quaternion rotation;
    float rotationWeight = 0.0f;
    Vector3 scale;
    float scaleWeight = 0.0f;
  };
  struct Pending {
    AnimState* state;
    std::uint64_t generation;
    std::function<void()> fn;  // a state callback, or
    AnimationEvent event;      // a clip event
    bool isEvent;
  };

  AnimState& Begin(const Ref<AnimationClip>& clip);
  void StopState(AnimState& s);
  int Bind(const std::string& path);
  void Collect(AnimState& s, float before, float after);
  void WritePose();

  friend class AnimationModule;
  // Its index in the animation module's list while registered (the module checks it).
  std::size_t _moduleSlot = static_cast<std::size_t>(-1);

  std::vector<std::unique_ptr<AnimState>> _states;  // in first-play order
  std::vector<Binding> _bindings;
  std::vector<Pending> _pending;
};

}  // namespace engine
