list(APPEND ENGINE_SOURCES
  math/Color.cpp
  math/Mathf.cpp
  math/Matrix4x4.cpp
  math/Quaternion.cpp
  math/Vector.cpp
)
