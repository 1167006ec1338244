list(APPEND ENGINE_TESTS
  engine/ui/FloatingTextTest.cpp
  engine/ui/RectTransformTest.cpp
)
