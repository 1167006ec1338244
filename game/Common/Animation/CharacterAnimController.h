#pragma once
// CharacterAnimController: the kneeling character's animations and voice, one per character
// (the main one and each shadow copy).
//
// Poses: idle (random idle clips chained by their end callbacks) -> first request: kneel ->
// second request: the kneel-to-knock move, whose end starts the first bow and makes the
// character ready -> each later request: a bow. A bow runs forward to the end of its clip (the
// knock on the ground: KnockedGroundEvent is raised and a knock sound plays), then the clip runs
// backward as the character rises; a request turns a rising bow down again only once its
// normalized time is below KnockAllowNormalizedTime, else it just renews the bow-end callback.
// Bow clips cycle 1, 2, ..., n-1, 0, 1, ... Idle mode (Lazy) plays over any pose without
// changing the pose flags. The bowing speed follows the knocker's speed blend
// (KnockSpeedChangeEvent), from the next request and the next bow end on.
#include <cstdint>
#include <functional>
#include <vector>

#include "Common/Animation/CustomAnimClip.h"
#include "Common/Utils/EventChannels/ScriptableObjects/FloatEventChannelSO.h"
#include "Common/Utils/EventChannels/ScriptableObjects/VoidEventChannelSO.h"
#include "engine/animation/AnimPlayer.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipTransition.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CharacterAnimController : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> CharacterAudio;
  engine::Ref<engine::AnimPlayer> animPlayer;
  float KnockSpeed = 2.0f;
  float minKnockSpeed = 0.1f;
  float maxKnockSpeed = 4.0f;
  float KnockAllowNormalizedTime = 0.5f;
  std::vector<engine::Ref<engine::AnimationClip>> IdleAnimClips;
  engine::Ref<engine::AnimationClip> KneelToKnockAnim;
  engine::ClipTransition KneelTransition;
  engine::Ref<engine::AudioClip> KneelAudio;
  bool hasKneeledDown = false;
  bool isReadyToKnock = false;
  float KneelToKnockAnimSpeed = 1.0f;
  engine::Ref<VoidEventChannelSO> KnockedGroundEvent;
  engine::Ref<FloatEventChannelSO> KnockSpeedChangeEvent;
  CustomAnimClip knockAnim;
  CustomAnimClip LazyAnim;
  std::int32_t currentKnockAnimIndex = 0;
  CustomAnimClip DefaultLazyAnim;

  // A knock request: kneel, then the kneel-to-knock move, then bows.
  void TryKnock();
  // Plays the idle-mode set, then (unless it loops) the default idle-mode loop.
  void Lazy();
  // KnockSpeed = minKnockSpeed + (maxKnockSpeed - minKnockSpeed) * alpha, not clamped.
  void OnKnockSpeedChange(float alpha);
  // Sets the voice's loop flag and clip and starts it, stopping what it played (an unset clip
  // only stops it).
  void PlayAudio(const engine::Ref<engine::AudioClip>& clip, bool isLoop);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void Idle();
  void Kneel();
  void KneelToKnock();
  void Knock();
  void OnBowEnd(engine::AnimState& state);
  void OnLazyEnd();
  // fn run on this controller while it lives (state callbacks outlive nothing else).
  std::function<void()> Bound(std::function<void(CharacterAnimController&)> fn);

  engine::Ref<FloatEventChannelSO> _subscribed;
};
