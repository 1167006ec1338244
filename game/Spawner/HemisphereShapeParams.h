#pragma once
// Settings of one ShapeGenerator shape, edited in the scene.
class HemisphereShapeParams {
 public:
  float radius = 1.0f;
};
