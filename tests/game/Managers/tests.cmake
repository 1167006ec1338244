list(APPEND GAME_TESTS
  game/Managers/GameManagerTest.cpp
)
