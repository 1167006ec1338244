list(APPEND GAME_TESTS
  game/UserData/MyPlayerDataManagerInstanceTest.cpp
)
