list(APPEND GAME_SOURCES
  Spawner/GizmosExtensions.cpp
  Spawner/ShapeGenerator.cpp
)
