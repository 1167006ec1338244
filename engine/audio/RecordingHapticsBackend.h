#pragma once
// RecordingHapticsBackend: vibrates nothing and keeps the calls, in order, with the unscaled
// time at which they came: every one of the last kKept at least (as RecordingAudioBackend).
#include <vector>

#include "engine/audio/HapticsBackend.h"
#include "engine/audio/RecordingAudioBackend.h"

namespace engine {

class RecordingHapticsBackend : public HapticsBackend {
 public:
  static constexpr size_t kKept = RecordingAudioBackend::kKept;

  struct Pulse {
    float amplitude = 0.0f;
    float frequency = 0.0f;
    float duration = 0.0f;
    double time = 0;
  };

  void Constant(float amplitude, float frequency, float duration) override;
  void Stop() override;

  std::vector<Pulse> pulses;
  std::vector<double> stops;
};

}  // namespace engine
