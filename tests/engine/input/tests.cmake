list(APPEND ENGINE_TESTS
  engine/input/InputTest.cpp
)
