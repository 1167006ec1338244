list(APPEND GAME_SOURCES
  Common/Shop/MonoBehaviors/ShopController.cpp
  Common/Shop/MonoBehaviors/ShopItemController.cpp
  Common/Shop/PlainData/ShopDataConverter.cpp
  Common/Shop/ScirptableObjects/ShopDataObject.cpp
  Common/Shop/ShopItemDataObject.cpp
  Common/Shop/MonoBehaviors/ShopTransaction.cpp
)
