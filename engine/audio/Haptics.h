#pragma once
// Haptics: vibration of the device, through the active engine's haptics backend (a recording
// one unless the front end sets another). Callers may ask for any amplitude (the knock's pulse
// grows past 1 at the top count); the device is given it clamped to 0..1, the range devices
// take.
#include <algorithm>
#include <memory>

#include "engine/audio/HapticsBackend.h"
#include "engine/audio/RecordingHapticsBackend.h"
#include "engine/core/Engine.h"

namespace engine {

class Haptics {
 public:
  // A steady vibration of amplitude (nominally 0..1) and frequency (0: the device's own) for
  // duration seconds.
  static void Constant(float amplitude, float frequency, float duration) {
    State().backend->Constant(std::clamp(amplitude, 0.0f, 1.0f), frequency, duration);
  }
  static void Stop() { State().backend->Stop(); }

  static void SetBackend(std::unique_ptr<HapticsBackend> backend) {
    State().backend = backend ? std::move(backend) : std::make_unique<RecordingHapticsBackend>();
  }
  // The backend when it is the recording one, else null.
  static RecordingHapticsBackend* Recorder() { return dynamic_cast<RecordingHapticsBackend*>(State().backend.get()); }

  // The per-engine holder of the backend.
  class HapticsModule : public Module {
   public:
    std::unique_ptr<HapticsBackend> backend = std::make_unique<RecordingHapticsBackend>();
  };

 private:
  static HapticsModule& State() { return Engine::Instance().GetModule<HapticsModule>(); }
};

}  // namespace engine
