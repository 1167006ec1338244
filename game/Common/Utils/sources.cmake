list(APPEND GAME_SOURCES
  Common/Utils/SimpleEventManager.cpp
  Common/Utils/TextValidator.cpp
)
