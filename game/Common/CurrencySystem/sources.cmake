list(APPEND GAME_SOURCES
  Common/CurrencySystem/CurrencyController.cpp
  Common/CurrencySystem/PlainData/CurrencyDataConverter.cpp
)
