list(APPEND GAME_SOURCES
  Objects/GameUI.cpp
  Objects/ICollectable.cpp
  Objects/MovableToUI.cpp
  Objects/ObjectMoveToUI.cpp
)
