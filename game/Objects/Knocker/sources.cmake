list(APPEND GAME_SOURCES
  Objects/Knocker/CharacterFigure.cpp
  Objects/Knocker/Knocker.cpp
  Objects/Knocker/KnockerManager.cpp
  Objects/Knocker/KnockerSetup.cpp
  Objects/Knocker/KnockerUI.cpp
)
