list(APPEND GAME_SOURCES
  Common/Utils/ScreenLogger.cpp
  Common/Utils/SimpleEventManager.cpp
  Common/Utils/StringUtils.cpp
  Common/Utils/TextSpawnerUtil.cpp
  Common/Utils/TextValidator.cpp
  Common/Utils/UpdateSky.cpp
)
