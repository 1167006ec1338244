list(APPEND GAME_TESTS
  game/Objects/Coin/CoinSpawnerTest.cpp
)
