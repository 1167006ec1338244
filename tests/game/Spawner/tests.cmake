list(APPEND GAME_TESTS
  game/Spawner/GizmosExtensionsTest.cpp
  game/Spawner/ShapeGeneratorTest.cpp
)
