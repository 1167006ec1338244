list(APPEND GAME_SOURCES
  Objects/Coin/CoinSpawner.cpp
)
