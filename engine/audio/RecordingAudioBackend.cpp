/*
 * Notes a voice's early stop at the unscaled clock's current time.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/core/Time.h"

namespace engine {

void RecordingAudioBackend::Stop(int voiceId) { stopped.push_back({voiceId, Time::unscaledTimeAsDouble()}); }

}  // namespace engine
