list(APPEND ENGINE_SOURCES
  math/AnimationCurve.cpp
  math/Bounds.cpp
  math/Color.cpp
  math/Guid.cpp
  math/Mathf.cpp
  math/Projectile.cpp
  math/Matrix4x4.cpp
  math/Quaternion.cpp
  math/Random.cpp
  math/Vector.cpp
)
