list(APPEND GAME_SOURCES
  UI/Inventory/InventoryItemUIBase.cpp
  UI/Inventory/InventoryUI.cpp
)
