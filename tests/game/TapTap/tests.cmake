list(APPEND GAME_TESTS
  game/TapTap/TapUserDataManagerTest.cpp
)
list(APPEND GAME_TESTS
  game/TapTap/TapRankingsManagerTest.cpp
)
list(APPEND GAME_TESTS
  game/TapTap/TextValidatorBaiduTest.cpp
)
list(APPEND GAME_TESTS
  game/TapTap/TapTapAdsTest.cpp
)
