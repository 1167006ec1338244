#pragma once
// The spawn shapes of ShapeGenerator, stored as a 32-bit integer.
#include <cstdint>

enum class ShapeType : std::int32_t {
  Sphere = 0,
  Box = 1,
  Cone = 2,
  Cylinder = 3,
  Plane = 4,
  Hemisphere = 5,
  Circle = 6,
};
