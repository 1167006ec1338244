#pragma once
// OneShotSound: plays a clip at a point through a temporary object.
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class OneShotSound {
 public:
  // Creates "One shot audio" at position with an audio source playing clip at volume and
  // spatialBlend, and destroys it after the clip's length times the time scale (taken as at
  // least 0.01). A missing clip plays nothing (the source logs it) and the object goes at once.
  static void PlayClipAtPoint(const engine::Ref<engine::AudioClip>& clip, const engine::Vector3& position, float volume,
                              float spatialBlend);
};
