list(APPEND ENGINE_TESTS
  engine/animation/AnimPlayerTest.cpp
  engine/animation/AnimationClipTest.cpp
  engine/animation/AnimatorTest.cpp
)
