list(APPEND ENGINE_TESTS
  engine/tween/SequenceTest.cpp
  engine/tween/TweenTest.cpp
)
