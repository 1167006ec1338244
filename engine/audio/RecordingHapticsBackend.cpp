/*
 * Stamps pulses and stops with unscaled time in two separate lists, so only the times show how
 * they interleave.
 */
#include "engine/audio/RecordingHapticsBackend.h"

#include "engine/core/Time.h"

namespace engine {

void RecordingHapticsBackend::Constant(float amplitude, float frequency, float duration) {
  KeepRecord(pulses, Pulse{amplitude, frequency, duration, Time::unscaledTimeAsDouble()}, kKept);
}

void RecordingHapticsBackend::Stop() { KeepRecord(stops, Time::unscaledTimeAsDouble(), kKept); }

}  // namespace engine
