#pragma once
// HapticsBackend: what vibrates the device. The recording backend (headless runs, tests and
// the desktop, which has nothing to vibrate) keeps the calls.
namespace engine {

class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;
  // Amplitude and frequency as the caller gives them (the device clamps what it cannot do).
  virtual void Constant(float amplitude, float frequency, float duration) = 0;
  virtual void Stop() = 0;
};

}  // namespace engine
