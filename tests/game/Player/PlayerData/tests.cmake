list(APPEND GAME_TESTS
  game/Player/PlayerData/MyInventoryControllerTest.cpp
)
