list(APPEND GAME_TESTS
  game/UI/Widgets/MultiCountProgressBarTest.cpp
  game/UI/Widgets/WidgetsTest.cpp
)
