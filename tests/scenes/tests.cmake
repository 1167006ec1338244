list(APPEND SCENES_TESTS
  scenes/MainSceneTest.cpp
)
