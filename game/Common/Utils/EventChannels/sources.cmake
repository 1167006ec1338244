list(APPEND GAME_SOURCES
  Common/Utils/EventChannels/Scripts/VoidEventChannelListener.cpp
)
