list(APPEND GAME_TESTS
  game/UI/Shop/ShopUITest.cpp
)
