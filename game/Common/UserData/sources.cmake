list(APPEND GAME_SOURCES
  Common/UserData/UserInfo.cpp
)
