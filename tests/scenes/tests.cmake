list(APPEND SCENES_TESTS
  scenes/CoinPusherSceneTest.cpp
  scenes/MainSceneAdsTest.cpp
  scenes/MainSceneEndToEndTest.cpp
  scenes/MainScenePlayerTest.cpp
  scenes/MainSceneCoinsTest.cpp
  scenes/MainSceneTest.cpp
  scenes/OnlineSceneTest.cpp
  scenes/SceneKitPanelsTest.cpp
  support/TestValidators.cpp
)
