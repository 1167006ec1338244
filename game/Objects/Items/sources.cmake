list(APPEND GAME_SOURCES
  Objects/Items/EconomyContent.cpp
)
