list(APPEND GAME_TESTS
  game/CoinPusher/CoinPushKnockerTest.cpp
  game/CoinPusher/CoinPushMachineTest.cpp
)
