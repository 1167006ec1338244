list(APPEND GAME_TESTS
  game/Common/StackableData/StackableMonoBehaviourDBTest.cpp
)
