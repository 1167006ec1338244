list(APPEND GAME_TESTS
  game/Plugins/UriImage/UriSpriteLoaderTest.cpp
)
