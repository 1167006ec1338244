list(APPEND GAME_TESTS
  game/Common/Animation/AnimatorParameterControllerTest.cpp
)
list(APPEND GAME_TESTS
  game/Common/Animation/CharacterAnimControllerTest.cpp
)
