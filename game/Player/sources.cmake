list(APPEND GAME_SOURCES
  Player/MyPlayerController.cpp
)
