#pragma once
// Settings of one ShapeGenerator shape, edited in the scene.
class CylinderShapeParams {
 public:
  float radius = 1.0f;
  float height = 1.0f;
};
