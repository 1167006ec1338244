#pragma once
// ShapeGenerator: draws a random spawn point and an emission direction from a simple shape in
// its object's local space, so moving, turning or scaling the object moves, turns or scales
// the spawn volume. Only the parameters of the selected shape are read.
//
// Local point and direction per shape (draws from engine::Random in this order):
//   Sphere      u = onUnitSphere, s in [0, radius / 2]; point u * s; direction the point
//               normalised.
//   Box         a in [-size.x, size.x], b in [-size.y, size.y], c in [-size.z, size.z]; point
//               (a, b, c) / 2; direction up.
//   Cone        theta in [0, 2 pi], t in [0, 1], h in [0, height]; bottom point B on the ring of
//               radius lerp(bottom min, max, t), top point T on the ring lerp(top min, max, t)
//               at height; the point is on B..T at h (B itself when height is 0); direction
//               (T - B) normalised.
//   Cylinder    c = insideUnitCircle, h in [0, height]; point (radius c.x, h, radius c.y); up.
//   Plane       x in [-width / 2, width / 2], z in [-height / 2, height / 2]; point (x, 0, z); up.
//   Hemisphere  p = insideUnitSphere, s in [0, radius]; v = p s; point (v.x, |v.y|, v.z);
//               direction the point normalised.
//   Circle      theta in [0, 2 pi], r in [radius - thickness / 2, radius + thickness / 2]; point
//               (cos theta r, 0, sin theta r); direction the point normalised.
//   other       point and direction (1, 1, 1).
// Normalising gives zero for vectors shorter than 1e-5.
#include "Spawner/BoxShapeParams.h"
#include "Spawner/CircleShapeParams.h"
#include "Spawner/ConeShapeParams.h"
#include "Spawner/CylinderShapeParams.h"
#include "Spawner/HemisphereShapeParams.h"
#include "Spawner/PlaneShapeParams.h"
#include "Spawner/ShapePointAndDirection.h"
#include "Spawner/ShapeType.h"
#include "Spawner/SphereShapeParams.h"
#include "engine/core/Component.h"

class ShapeGenerator : public engine::Component {
 public:
  ShapeType shapeType = ShapeType::Sphere;
  SphereShapeParams sphereParams;
  BoxShapeParams boxParams;
  ConeShapeParams coneParams;
  CylinderShapeParams cylinderParams;
  PlaneShapeParams planeParams;
  HemisphereShapeParams hemisphereParams;
  CircleShapeParams circleParams;

  // A point in world space (the local point through the object's full transform) and a
  // direction (the local direction turned by the object's world rotation only).
  ShapePointAndDirection GeneratePositionAndDirection();

  // Outlines the selected shape in green at the object's world position and rotation.
  void OnDrawGizmosSelected() override;

 private:
  ShapePointAndDirection GenerateSpherePoint();
  ShapePointAndDirection GenerateBoxPoint();
  ShapePointAndDirection GenerateConePoint();
  ShapePointAndDirection GenerateCylinderPoint();
  ShapePointAndDirection GeneratePlanePoint();
  ShapePointAndDirection GenerateHemispherePoint();
  ShapePointAndDirection GenerateCirclePoint();
};
