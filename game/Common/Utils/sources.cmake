list(APPEND GAME_SOURCES
  Common/Utils/TextValidator.cpp
)
