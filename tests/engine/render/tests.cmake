list(APPEND ENGINE_TESTS
  engine/render/TextureTest.cpp
)
