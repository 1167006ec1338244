#pragma once
// AudioBackend: what makes sound. Audio sources tell it when a voice starts (with everything
// needed to play it) and when one is stopped early; voices that reach the end of their clip
// simply end. The recording backend (headless runs and tests) keeps the calls; the desktop one
// plays them.
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class AudioClip;

struct AudioVoice {
  int voiceId = 0;
  Ref<AudioClip> clip;
  std::string clipName;
  // Instance id of the audio source that plays it.
  int sourceId = 0;
  // Unscaled time of the start.
  double startTime = 0;
  // The source's volume times the one-shot's volume scale; 0 when the source is muted.
  float volume = 1.0f;
  float pitch = 1.0f;
  float spatialBlend = 0.0f;
  // World position of the source at the start.
  Vector3 position;
  bool loop = false;
  bool oneShot = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Start(const AudioVoice& voice) = 0;
  virtual void Stop(int voiceId) = 0;
};

}  // namespace engine
