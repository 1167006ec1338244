list(APPEND GAME_SOURCES
  Common/Animation/AnimatorParameterController.cpp
)
list(APPEND GAME_SOURCES
  Common/Animation/CharacterAnimController.cpp
  Common/Animation/CustomAnimClip.cpp
)
