#pragma once
// CustomAnimClip: an authored clip set of the kneeling character: its clips, speed, weight for
// the random choice, loop flag, sounds and the events of an idle-mode set. A value record:
// copies share the lists and the events (they are held by shared_ptr), as the knocker hands its
// sets to the character controllers.
#include <memory>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

struct CustomAnimClip {
  using ClipList = std::vector<engine::Ref<engine::AnimationClip>>;
  using AudioList = std::vector<engine::Ref<engine::AudioClip>>;

  std::shared_ptr<ClipList> clip = std::make_shared<ClipList>();
  float speed = 1.0f;
  // Weight for the knocker's random choice: a set qualifies when chance is above the draw.
  float chance = 0.0f;
  // Idle-mode sets: the clip loops by itself, so no default loop follows it.
  bool isLoop = false;
  std::shared_ptr<AudioList> audio = std::make_shared<AudioList>();
  // Idle-mode sets: invoked when the set starts and when its clip ends; null when unset.
  std::shared_ptr<engine::SceneEvent<>> OnPlayed;
  std::shared_ptr<engine::SceneEvent<>> OnEnded;

  // audio[k] for k drawn uniformly from [0, number of sounds); unset when there are none.
  engine::Ref<engine::AudioClip> GetAudioClipRandomly() const;
};
