list(APPEND GAME_TESTS
  game/UI/Rankings/RankUITest.cpp
)
