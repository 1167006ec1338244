list(APPEND ENGINE_SOURCES
  tween/Ease.cpp
  tween/Sequence.cpp
  tween/SequenceTween.cpp
  tween/Tween.cpp
  tween/TweenCore.cpp
  tween/TweenModule.cpp
  tween/Vector3Tween.cpp
)
