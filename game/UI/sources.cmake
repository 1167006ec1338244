list(APPEND GAME_SOURCES
  UI/BlankSpaceForAd.cpp
  UI/DialogueControl.cpp
  UI/GetUserTextInputDialog.cpp
  UI/KnockButton.cpp
  UI/SoundButton.cpp
  UI/SoundPanel.cpp
  UI/SwitchToKnockButton.cpp
  UI/TextConfigger.cpp
  UI/UIControl.cpp
  UI/UserTextInputPanel.cpp
)
