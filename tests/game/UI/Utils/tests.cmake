list(APPEND GAME_TESTS
  game/UI/Utils/UIFollowerTest.cpp
)
