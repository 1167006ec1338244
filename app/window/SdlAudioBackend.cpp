#include "app/window/SdlAudioBackend.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace app {

namespace {

// Sends this process's standard error to /dev/null while it lives. The sound library's ALSA
// back end writes its own error lines there when the machine has no sound card; the game says
// what came of opening the device in one log line of its own.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    _saved = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
      ::dup2(null, STDERR_FILENO);
      ::close(null);
    }
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (_saved < 0) return;
    ::dup2(_saved, STDERR_FILENO);
    ::close(_saved);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int _saved = -1;
};

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
  std::optional<QuietStderr> quiet(std::in_place);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    quiet.reset();
    engine::Log::Info(std::string("No audio device (") + SDL_GetError() + "): the game runs in silence");
    return nullptr;
  }
  auto backend = std::make_unique<SdlAudioBackend>(48000);
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioBackend::Callback;
  want.userdata = backend.get();
  backend->_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  quiet.reset();
  if (backend->_device == 0) {
    engine::Log::Info(std::string("No audio device (") + SDL_GetError() + "): the game runs in silence");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  backend->_rate = have.freq;
  SDL_PauseAudioDevice(backend->_device, 0);
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  if (_device) {
    // Closing the device ends the callbacks before the members Mix uses are destroyed.
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlAudioBackend::Start(const engine::AudioVoice& voice) {
  const engine::AudioClip* clip = voice.clip.Get();
  if (!clip || !clip->hasData() || voice.volume <= 0.0f) return;
  std::lock_guard<std::mutex> lock(_mutex);
  auto& samples = _clips[clip->GetInstanceID()];
  if (!samples) {
    auto s = std::make_shared<Samples>();
    s->data = clip->data();
    s->channels = std::max(clip->channels(), 1);
    s->rate = clip->frequency();
    samples = std::move(s);
  }
  // A negative pitch plays backwards from the end.
  const double start = voice.pitch < 0 ? static_cast<double>(samples->data.size() / static_cast<size_t>(samples->channels)) - 1 : 0.0;
  // Played backwards, 200 stereo values make 100 frames and start at 99, since Mix treats position
  // 100 as past the end.
  _voices.push_back({voice.voiceId, samples, start, voice.volume, voice.pitch, voice.loop});
}

void SdlAudioBackend::Stop(int voiceId) {
  std::lock_guard<std::mutex> lock(_mutex);
  _voices.erase(std::remove_if(_voices.begin(), _voices.end(), [voiceId](const Voice& v) { return v.id == voiceId; }),
                _voices.end());
}

int SdlAudioBackend::playingVoices() {
  std::lock_guard<std::mutex> lock(_mutex);
  return static_cast<int>(_voices.size());
}

void SdlAudioBackend::Mix(float* out, int frames) {
  std::memset(out, 0, sizeof(float) * static_cast<size_t>(frames) * 2);
  std::lock_guard<std::mutex> lock(_mutex);
  for (Voice& v : _voices) {
    const Samples& s = *v.samples;
    const auto length = static_cast<double>(s.data.size() / static_cast<size_t>(s.channels));
    // Source frames per output frame: a 24000 Hz clip on a 48000 Hz device advances 0.5 at pitch
    // 1.
    const double step = static_cast<double>(s.rate) / _rate * v.pitch;
    for (int f = 0; f < frames; ++f) {
      if (v.position >= length || v.position < 0) {
        if (!v.loop || length <= 0) break;
        // With length 100, position 100.5 wraps to 0.5 and -0.25 to 99.75, so the fraction
        // survives the loop point.
        v.position = std::fmod(v.position + length, length);
      }
      // Linear interpolation between neighbouring source frames.
      const auto i0 = static_cast<size_t>(v.position);
      // The last frame has no successor and is blended with itself.
      const size_t i1 = std::min(i0 + 1, static_cast<size_t>(length) - 1);
      const auto t = static_cast<float>(v.position - static_cast<double>(i0));
      for (int c = 0; c < 2; ++c) {
        // A mono clip feeds both outputs; channels beyond the second are ignored.
        const size_t ch = static_cast<size_t>(std::min(c, s.channels - 1));
        const float a = s.data[i0 * static_cast<size_t>(s.channels) + ch];
        const float b = s.data[i1 * static_cast<size_t>(s.channels) + ch];
        out[f * 2 + c] += (a + (b - a) * t) * v.volume;
      }
      v.position += step;
    }
  }
  _voices.erase(std::remove_if(_voices.begin(), _voices.end(),
                               [](const Voice& v) {
                                 const auto length = static_cast<double>(v.samples->data.size() / static_cast<size_t>(v.samples->channels));
                                 return !v.loop && (v.position >= length || v.position < 0);
                               }),
                _voices.end());
  // Voices are summed at full volume, so several together can exceed the valid range.
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void SdlAudioBackend::Callback(void* self, Uint8* stream, int bytes) {
  static_cast<SdlAudioBackend*>(self)->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * 2));
}

}  // namespace app
