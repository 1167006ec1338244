list(APPEND GAME_TESTS
  game/Common/Shop/ShopControllerTest.cpp
  game/Common/Shop/SavedRecordFormatTest.cpp
)
