#pragma once
// Settings of one ShapeGenerator shape, edited in the scene.
#include "engine/math/Vector3.h"

class BoxShapeParams {
 public:
  // Full edge lengths.
  engine::Vector3 size{1.0f, 1.0f, 1.0f};
};
