list(APPEND GAME_SOURCES
  Common/DOShakeRepeatDelay.cpp
  Common/HapticOnOffSetter.cpp
  Common/OneShotSound.cpp
  Common/VisbleToggle.cpp
)
