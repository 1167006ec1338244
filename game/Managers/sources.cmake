list(APPEND GAME_SOURCES
  Managers/GameManager.cpp
)
