#pragma once
// AudioModule: the audio output of one engine: its backend (the recording one unless the
// front end sets another) and the numbering of voices.
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioModule : public Module {
 public:
  AudioModule() : _backend(std::make_unique<RecordingAudioBackend>()) {}

  AudioBackend& backend() { return *_backend; }
  void SetBackend(std::unique_ptr<AudioBackend> backend) {
    _backend = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
  }
  // The backend when it is the recording one, else null.
  RecordingAudioBackend* recorder() { return dynamic_cast<RecordingAudioBackend*>(_backend.get()); }
  int NextVoiceId() { return ++_lastVoice; }

 private:
  std::unique_ptr<AudioBackend> _backend;
  int _lastVoice = 0;
};

}  // namespace engine
