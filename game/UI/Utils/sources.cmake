list(APPEND GAME_SOURCES
  UI/Utils/UIFollower.cpp
)
