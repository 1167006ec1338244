list(APPEND GAME_TESTS
  game/Common/Animation/CharacterAnimControllerTest.cpp
)
