#pragma once
// CollisionSound: plays a random clip when its object is hit hard enough: at the start of each
// contact whose relative speed is at least velThresholdToPlay, one clip drawn uniformly from
// collisionClip plays once on the object's audio source (overlapping what it plays), or at the
// object's position through the engine's play-at-point when there is no source. An empty clip
// list plays nothing (and draws nothing).
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CollisionSound : public engine::Component {
 public:
  std::vector<engine::Ref<engine::AudioClip>> collisionClip;
  float velThresholdToPlay = 1.0f;

  void Awake() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  // The audio source on the same object, taken at creation.
  engine::Ref<engine::AudioSource> _audioSource;
};
