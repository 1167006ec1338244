list(APPEND GAME_SOURCES
  Common/CurrencySystem/CurrencyController.cpp
  Common/CurrencySystem/CurrencyDataConverter.cpp
)
