list(APPEND GAME_SOURCES
  Common/Animation/CharacterAnimController.cpp
  Common/Animation/CustomAnimClip.cpp
)
