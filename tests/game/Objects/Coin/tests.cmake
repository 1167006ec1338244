list(APPEND GAME_TESTS
  game/Objects/Coin/CoinFlightTest.cpp
  game/Objects/Coin/CoinMaintainerTest.cpp
  game/Objects/Coin/CoinSetupTest.cpp
  game/Objects/Coin/CoinSpawnerTest.cpp
  game/Objects/Coin/CoinSpawnerWithPreInitTest.cpp
  game/Objects/Coin/CoinTest.cpp
  game/Objects/Coin/TapCollectorTest.cpp
)
