list(APPEND ENGINE_TESTS
  engine/audio/AudioTest.cpp
)
