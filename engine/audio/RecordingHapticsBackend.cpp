/*
 * Stamps pulses and stops from the unscaled clock, so their order across the two lists can be
 * compared.
 */
#include "engine/audio/RecordingHapticsBackend.h"

#include "engine/core/Time.h"

namespace engine {

void RecordingHapticsBackend::Constant(float amplitude, float frequency, float duration) {
  pulses.push_back({amplitude, frequency, duration, Time::unscaledTimeAsDouble()});
}

void RecordingHapticsBackend::Stop() { stops.push_back(Time::unscaledTimeAsDouble()); }

}  // namespace engine
