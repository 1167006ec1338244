list(APPEND GAME_SOURCES
  Objects/ICollectable.cpp
)
