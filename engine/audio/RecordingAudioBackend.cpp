/*
 * Each stop is stamped with unscaled time, so the time scale doesn't affect it.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/core/Time.h"

namespace engine {

void RecordingAudioBackend::Stop(int voiceId) { KeepRecord(stopped, StopRecord{voiceId, Time::unscaledTimeAsDouble()}, kKept); }

}  // namespace engine
