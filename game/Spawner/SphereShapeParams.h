#pragma once
// Settings of one ShapeGenerator shape, edited in the scene.
class SphereShapeParams {
 public:
  float radius = 1.0f;
};
