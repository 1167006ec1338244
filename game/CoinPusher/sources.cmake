list(APPEND GAME_SOURCES
  CoinPusher/CoinPushKnocker.cpp
  CoinPusher/CoinPushMachine.cpp
  CoinPusher/CoinPusherInputs.cpp)
