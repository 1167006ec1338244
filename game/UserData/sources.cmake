list(APPEND GAME_SOURCES
  UserData/MyPlayerDataManager.cpp
  UserData/MyUserDataManager.cpp
  UserData/RankingsManager.cpp
)
