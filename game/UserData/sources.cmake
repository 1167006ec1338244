list(APPEND GAME_SOURCES
  UserData/MyPlayerDataManager.cpp
)
