list(APPEND GAME_TESTS
  game/UserData/MyPlayerDataManagerInstanceTest.cpp
  game/UserData/MyPlayerDataManagerTest.cpp
)
