#pragma once
// SdlAudioBackend: plays the engine's voices through an SDL audio device, mixing every playing
// voice (its volume, pitch and loop, one-shots on top) into stereo float samples on SDL's audio
// thread. Clip samples are copied once per clip into buffers the audio thread shares, so a clip
// destroyed on the main thread never pulls samples from under a voice.
//
// Open() fails softly: with no audio device the program runs in silence and says so once.
#include <SDL.h>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace app {

class SdlAudioBackend : public engine::AudioBackend {
 public:
  // Opens the default output device; null (and one log line) when there is none.
  static std::unique_ptr<SdlAudioBackend> Open();
  ~SdlAudioBackend() override;

  void Start(const engine::AudioVoice& voice) override;
  void Stop(int voiceId) override;

  // Voices sounding now.
  int playingVoices();
  // Mixes frames stereo frames into out (what the audio thread does; tests call it directly).
  void Mix(float* out, int frames);
  int deviceRate() const { return _rate; }

  // A backend without a device, for tests of the mixer.
  explicit SdlAudioBackend(int rate) : _rate(rate) {}

 private:
  struct Samples {
    std::vector<float> data;
    int channels = 1;
    int rate = 44100;
  };
  struct Voice {
    int id;
    std::shared_ptr<const Samples> samples;
    double position = 0;  // in source frames
    float volume, pitch;
    bool loop;
  };
  static void Callback(void* self, Uint8* stream, int bytes);

  SDL_AudioDeviceID _device = 0;
  int _rate = 48000;
  std::mutex _mutex;
  std::vector<Voice> _voices;
  std::map<int, std::shared_ptr<const Samples>> _clips;  // by clip instance id
};

}  // namespace app
