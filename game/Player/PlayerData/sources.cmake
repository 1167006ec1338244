list(APPEND GAME_SOURCES
  Player/PlayerData/MyInventoryController.cpp
)
