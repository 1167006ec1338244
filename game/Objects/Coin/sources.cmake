list(APPEND GAME_SOURCES
  Objects/Coin/Coin.cpp
  Objects/Coin/CoinCollect.cpp
  Objects/Coin/CoinMaintainer.cpp
  Objects/Coin/CoinMovableToUI.cpp
  Objects/Coin/CoinSetup.cpp
  Objects/Coin/CoinSpawner.cpp
  Objects/Coin/CoinSpawnerWithPreInit.cpp
  Objects/Coin/TapCollector.cpp
)
