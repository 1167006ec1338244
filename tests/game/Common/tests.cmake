list(APPEND GAME_TESTS
  game/Common/GenericSingletonClassTest.cpp
)
