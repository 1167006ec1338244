list(APPEND GAME_SOURCES
  TapTap/TapUserDataManager.cpp
)
list(APPEND GAME_SOURCES
  TapTap/TapRankingsManager.cpp
)
list(APPEND GAME_SOURCES
  TapTap/TextValidatorBaidu.cpp
)
list(APPEND GAME_SOURCES
  TapTap/TapTapAds.cpp
)
