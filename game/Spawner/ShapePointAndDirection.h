#pragma once
// A spawn point and an emission direction drawn by ShapeGenerator.
#include "engine/math/Vector3.h"

class ShapePointAndDirection {
 public:
  ShapePointAndDirection(engine::Vector3 position_, engine::Vector3 direction_)
      : position(position_), direction(direction_) {}

  engine::Vector3 position;
  engine::Vector3 direction;
};
