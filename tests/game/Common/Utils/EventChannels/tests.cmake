list(APPEND GAME_TESTS
  game/Common/Utils/EventChannels/EventChannelTest.cpp
  game/Common/Utils/EventChannels/EventChannelListenerTest.cpp
)
