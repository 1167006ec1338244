#pragma once
// Settings of one ShapeGenerator shape, edited in the scene.
class ConeShapeParams {
 public:
  float bottom_radius_min = 0.8f;
  float bottom_radius_max = 1.0f;
  float top_radius_min = 0.8f;
  float top_radius_max = 1.0f;
  float height = 1.0f;
};
