#pragma once
// AudioClip: a sound. Its length is always known; the samples are optional (a clip may stand
// for a sound that only the audio backend can play, or that tests only time).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AudioClip : public Asset {
 public:
  // A clip of lengthSeconds without sample data.
  AudioClip(std::string name, float lengthSeconds, int frequency = 44100, int channels = 1);

  // A clip holding samples (interleaved by channel, nominally in [-1, 1]); its length follows
  // from their number.
  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels, int frequency);
  // Reads a RIFF/WAVE file of 8-, 16-, 24- or 32-bit PCM or 32-bit float samples; the clip is
  // named after the file's stem. Throws IOError.
  static std::shared_ptr<AudioClip> LoadWav(const std::string& path);

  float length() const { return _length; }
  int frequency() const { return _frequency; }
  int channels() const { return _channels; }
  // Sample frames (samples per channel).
  int samples() const;
  bool hasData() const { return !_data.empty(); }
  const std::vector<float>& data() const { return _data; }

 private:
  float _length = 0.0f;
  int _frequency = 44100;
  int _channels = 1;
  std::vector<float> _data;
};

}  // namespace engine
