list(APPEND GAME_SOURCES
  UI/Rankings/RankItemUI.cpp
  UI/Rankings/RankUI.cpp
)
