/*
 * Each override hands the call to the recording backend first, so the record is kept whatever the
 * log level, and then puts the same numbers into one debug line.
 */
#include "app/window/DesktopHaptics.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace app {

void DesktopHaptics::Constant(float amplitude, float frequency, float duration) {
  engine::RecordingHapticsBackend::Constant(amplitude, frequency, duration);
  char line[128];
  std::snprintf(line, sizeof line, "Haptics: pulse amplitude %g frequency %g for %g s", static_cast<double>(amplitude),
                static_cast<double>(frequency), static_cast<double>(duration));
  engine::Log::Debug(line);
}

void DesktopHaptics::Stop() {
  engine::RecordingHapticsBackend::Stop();
  engine::Log::Debug("Haptics: stop");
}

}  // namespace app
