#pragma once
// Content loaders of the audio module: .wav files load as an AudioClip. Resources::Clear drops
// loaders, so programs and tests call RegisterLoaders after clearing.
namespace engine {

class AudioContent {
 public:
  static void RegisterLoaders();
};

}  // namespace engine
