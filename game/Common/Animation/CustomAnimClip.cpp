/*
 * Draws one of the set's sounds at random, and returns an unset reference when the list is null or
 * empty.
 */
#include "Common/Animation/CustomAnimClip.h"

#include "engine/math/Random.h"

engine::Ref<engine::AudioClip> CustomAnimClip::GetAudioClipRandomly() const {
  if (!audio || audio->empty()) return {};
  return (*audio)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(audio->size())))];
}
