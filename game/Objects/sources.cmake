list(APPEND GAME_SOURCES
  Objects/ICollectable.cpp
  Objects/MovableToUI.cpp
  Objects/ObjectMoveToUI.cpp
)
