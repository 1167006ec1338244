list(APPEND ENGINE_SOURCES
  animation/AnimPlayer.cpp
  animation/AnimState.cpp
  animation/AnimationClip.cpp
  animation/AnimationModule.cpp
  animation/Animator.cpp
)
