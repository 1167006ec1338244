list(APPEND GAME_SOURCES
  Objects/Knocker/Knocker.cpp
  Objects/Knocker/KnockerManager.cpp
  Objects/Knocker/KnockerUI.cpp
)
