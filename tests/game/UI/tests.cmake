list(APPEND GAME_TESTS
  game/UI/GetUserTextInputDialogTest.cpp
  game/UI/KnockButtonTest.cpp
  game/UI/UIControlTest.cpp
)
