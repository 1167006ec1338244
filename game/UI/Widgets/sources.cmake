list(APPEND GAME_SOURCES
  UI/Widgets/DelayedInteractableButton.cpp
  UI/Widgets/InfoDisplayPanel.cpp
  UI/Widgets/MultiCountProgressBar.cpp
  UI/Widgets/ResourceCountPanel.cpp
  UI/Widgets/TextWithBackground.cpp
)
