list(APPEND GAME_TESTS
  game/UI/Widgets/WidgetsTest.cpp
)
