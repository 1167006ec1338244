#pragma once
// HapticsBackend: what vibrates the device. The recording backend (headless runs, tests and
// the desktop, which has nothing to vibrate) keeps the calls.
namespace engine {

class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;
  // Amplitude in 0..1 (Haptics clamps it), frequency as the caller gives it.
  virtual void Constant(float amplitude, float frequency, float duration) = 0;
  virtual void Stop() = 0;
};

}  // namespace engine
