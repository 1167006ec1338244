list(APPEND GAME_TESTS
  game/Common/Item/ItemTest.cpp
)
