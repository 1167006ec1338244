list(APPEND GAME_TESTS
  game/Common/CurrencySystem/CurrencyControllerTest.cpp
)
