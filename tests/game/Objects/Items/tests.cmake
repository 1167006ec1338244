list(APPEND GAME_TESTS
  game/Objects/Items/EconomyContentTest.cpp
)
