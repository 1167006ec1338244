/*
 * Connects the wav extension in Resources to AudioClip::LoadWav, passing on just the file path.
 */
#include "engine/audio/AudioContent.h"

#include "engine/audio/AudioClip.h"
#include "engine/storage/Resources.h"

namespace engine {

void AudioContent::RegisterLoaders() {
  Resources::RegisterLoader<AudioClip>({"wav"}, [](const std::string& file, const std::string&) {
    return AudioClip::LoadWav(file);
  });
}

}  // namespace engine
