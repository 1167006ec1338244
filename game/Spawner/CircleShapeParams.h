#pragma once
// Settings of one ShapeGenerator shape, edited in the scene.
class CircleShapeParams {
 public:
  float radius = 1.0f;
  // Width of the ring.
  float thickness = 1.0f;
};
