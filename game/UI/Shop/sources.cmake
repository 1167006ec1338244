list(APPEND GAME_SOURCES
  UI/Shop/ShopItemUIBase.cpp
  UI/Shop/ShopTransactionBuyPanel.cpp
  UI/Shop/ShopUI.cpp
)
