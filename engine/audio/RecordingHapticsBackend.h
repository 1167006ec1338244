#pragma once
// RecordingHapticsBackend: vibrates nothing and keeps every call, in order, with the unscaled
// time at which it came.
#include <vector>

#include "engine/audio/HapticsBackend.h"

namespace engine {

class RecordingHapticsBackend : public HapticsBackend {
 public:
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
