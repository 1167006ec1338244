list(APPEND ENGINE_TESTS
  engine/math/AnimationCurveTest.cpp
  engine/math/GeometryTest.cpp
  engine/math/GuidTest.cpp
  engine/math/MathfTest.cpp
  engine/math/ProjectileTest.cpp
  engine/math/Matrix4x4Test.cpp
  engine/math/QuaternionTest.cpp
  engine/math/RandomTest.cpp
  engine/math/VectorTest.cpp
)
