list(APPEND GAME_TESTS
  game/Common/Player/FilePlayerDataManagerTest.cpp
  game/Common/Player/PlayerPrefsPlayerDataManagerTest.cpp
)
