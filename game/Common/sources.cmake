list(APPEND GAME_SOURCES
  Common/CollisionSound.cpp
  Common/DOMoveRepeatDelay.cpp
  Common/DOShakeRepeatDelay.cpp
  Common/HapticOnOffSetter.cpp
  Common/OneShotSound.cpp
  Common/VisbleToggle.cpp
)
