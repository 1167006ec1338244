list(APPEND ENGINE_TESTS
  engine/render/CameraTest.cpp
  engine/render/RenderStateTest.cpp
  engine/render/TextureTest.cpp
  engine/render/TrajectoryPreviewTest.cpp
)
