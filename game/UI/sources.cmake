list(APPEND GAME_SOURCES
  UI/BlankSpaceForAd.cpp
  UI/EscapeKeyCloser.cpp
  UI/GetUserTextInputDialog.cpp
  UI/KnockButton.cpp
  UI/SwitchToKnockButton.cpp
  UI/UIControl.cpp
  UI/UserTextInputPanel.cpp
)
