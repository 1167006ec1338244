list(APPEND GAME_TESTS
  game/UI/Inventory/InventoryUITest.cpp
)
