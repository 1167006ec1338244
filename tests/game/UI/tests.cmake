list(APPEND GAME_TESTS
  game/UI/BlankSpaceForAdTest.cpp
  game/UI/EscapeKeyCloserTest.cpp
  game/UI/GetUserTextInputDialogTest.cpp
  game/UI/KnockButtonTest.cpp
  game/UI/PaidTextEntryTest.cpp
  game/UI/UIControlStartupTest.cpp
  game/UI/UIControlTest.cpp
)
