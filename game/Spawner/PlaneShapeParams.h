#pragma once
// Settings of one ShapeGenerator shape, edited in the scene.
class PlaneShapeParams {
 public:
  float width = 1.0f;
  // The extent along the local z axis.
  float height = 1.0f;
};
