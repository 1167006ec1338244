list(APPEND ENGINE_SOURCES
  audio/AudioClip.cpp
  audio/AudioContent.cpp
  audio/AudioSource.cpp
  audio/RecordingAudioBackend.cpp
  audio/RecordingHapticsBackend.cpp
)
