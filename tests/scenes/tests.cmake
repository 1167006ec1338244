list(APPEND SCENES_TESTS
  scenes/MainScenePlayerTest.cpp
  scenes/MainSceneCoinsTest.cpp
  scenes/MainSceneTest.cpp
  support/TestValidators.cpp
)
