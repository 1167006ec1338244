list(APPEND GAME_TESTS
  game/Common/Inventory/InventoryTest.cpp
)
