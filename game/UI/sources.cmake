list(APPEND GAME_SOURCES
  UI/GetUserTextInputDialog.cpp
  UI/SwitchToKnockButton.cpp
  UI/UIControl.cpp
  UI/UserTextInputPanel.cpp
)
