#pragma once
// RecordingAudioBackend: plays nothing and keeps every start and early stop, in order.
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class RecordingAudioBackend : public AudioBackend {
 public:
  struct StopRecord {
    int voiceId = 0;
    double time = 0;  // unscaled
  };

  void Start(const AudioVoice& voice) override { started.push_back(voice); }
  void Stop(int voiceId) override;

  std::vector<AudioVoice> started;
  std::vector<StopRecord> stopped;
};

}  // namespace engine
