list(APPEND GAME_TESTS
  game/Common/CollisionSoundTest.cpp
  game/Common/DOMoveRepeatDelayTest.cpp
  game/Common/DOShakeRepeatDelayTest.cpp
  game/Common/GenericSingletonClassTest.cpp
  game/Common/HapticOnOffSetterTest.cpp
  game/Common/OneShotSoundTest.cpp
  game/Common/SceneServiceTest.cpp
  game/Common/VisbleToggleTest.cpp
)
