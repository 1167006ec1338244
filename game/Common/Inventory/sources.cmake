list(APPEND GAME_SOURCES
  Common/Inventory/InventoryController.cpp
  Common/Inventory/InventoryDataObject.cpp
  Common/Inventory/InventoryItemController.cpp
  Common/Inventory/InventoryItemDataObject.cpp
  Common/Inventory/InventoryDataConverter.cpp
)
