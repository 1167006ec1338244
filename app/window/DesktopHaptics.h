#pragma once
// DesktopHaptics: the desktop has nothing to vibrate; pulses are kept (as the recording backend
// keeps them) and written to the log at debug level.
#include "engine/audio/RecordingHapticsBackend.h"

namespace app {

class DesktopHaptics : public engine::RecordingHapticsBackend {
 public:
  void Constant(float amplitude, float frequency, float duration) override;
  void Stop() override;
};

}  // namespace app
