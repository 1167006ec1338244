list(APPEND SCENES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CoinPusherScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneKit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main/Ads.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main/Cameras.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main/CoinPusherEntry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main/Coins.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main/KnockControls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main/Knocker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main/MainSceneParts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main/OnlineServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main/PlayerSection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main/Table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main/UIRoot.cpp)
