list(APPEND GAME_TESTS
  game/Common/GameFeature/GameFeatureTest.cpp
)
