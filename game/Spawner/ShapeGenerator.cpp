/*
 * Picks a random point and direction from one shape and outlines that shape in the editor.
 * GeneratePositionAndDirection switches on the shape type, lets one helper draw a pair in local
 * space and then takes the pair to world space, so the helpers never touch the transform.
 * OnDrawGizmosSelected reads the same parameters but places its outlines in the world itself, so a
 * change to a shape's sampling has to be carried over there by hand.
 */
#include "Spawner/ShapeGenerator.h"

#include <cmath>

#include "Spawner/GizmosExtensions.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/render/Gizmos.h"

using engine::Quaternion;
using engine::Random;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kHalfPi = kTwoPi / 4.0f;

}  // namespace

ShapePointAndDirection ShapeGenerator::GeneratePositionAndDirection() {
  // Stays in use when the stored number matches no case, as the switch has no default.
  ShapePointAndDirection local(Vector3::One(), Vector3::One());
  switch (shapeType) {
    case ShapeType::Sphere: local = GenerateSpherePoint(); break;
    case ShapeType::Box: local = GenerateBoxPoint(); break;
    case ShapeType::Cone: local = GenerateConePoint(); break;
    case ShapeType::Cylinder: local = GenerateCylinderPoint(); break;
    case ShapeType::Plane: local = GeneratePlanePoint(); break;
    case ShapeType::Hemisphere: local = GenerateHemispherePoint(); break;
    case ShapeType::Circle: local = GenerateCirclePoint(); break;
  }
  // The direction is only rotated, so its length does not change with the object's scale.
  return {transform()->TransformPoint(local.position), transform()->rotation() * local.direction};
}

ShapePointAndDirection ShapeGenerator::GenerateSpherePoint() {
  const Vector3 u = Random::onUnitSphere();
  // Drawing the distance evenly, not the volume, crowds points towards the centre. A distance of 0
  // gives a zero direction as well.
  const float s = Random::Range(0.0f, sphereParams.radius * 0.5f);
  const Vector3 point = u * s;
  return {point, point.Normalized()};
}

ShapePointAndDirection ShapeGenerator::GenerateBoxPoint() {
  const Vector3 size = boxParams.size;
  // The draws span a full edge on both sides and are halved afterwards: size 2 gives -2 to 2, then
  // -1 to 1.
  const float a = Random::Range(-size.x, size.x);
  const float b = Random::Range(-size.y, size.y);
  const float c = Random::Range(-size.z, size.z);
  return {Vector3(a * 0.5f, b * 0.5f, c * 0.5f), Vector3::Up()};
}

ShapePointAndDirection ShapeGenerator::GenerateConePoint() {
  const ConeShapeParams& p = coneParams;
  const float theta = Random::Range(0.0f, kTwoPi);
  // One t serves both rings and one theta both ends, so the line from bottom to top lies in a
  // plane through the axis. With the default radii, t = 0.5 gives 0.9 at both ends and a direction
  // straight up.
  const float t = Random::Range(0.0f, 1.0f);
  const float h = Random::Range(0.0f, p.height);
  const float rb = p.bottom_radius_min + (p.bottom_radius_max - p.bottom_radius_min) * t;
  const float rt = p.top_radius_min + (p.top_radius_max - p.top_radius_min) * t;
  const Vector3 bottom(std::cos(theta) * rb, 0.0f, std::sin(theta) * rb);
  const Vector3 top(std::cos(theta) * rt, p.height, std::sin(theta) * rt);
  // A flat cone (height 0) has nowhere to go between its rings: the point stays on the bottom one.
  const float f = p.height == 0.0f ? 0.0f : h / p.height;
  // With ring radii 1 and 2, height 4 and h = 1, f is 0.25 and the point lies 1.25 from the axis.
  // At height 0 with equal ring radii both ends coincide and the direction is zero.
  return {bottom * (1.0f - f) + top * f, (top - bottom).Normalized()};
}

ShapePointAndDirection ShapeGenerator::GenerateCylinderPoint() {
  const Vector2 c = Random::insideUnitCircle();
  // Heights start at the base, so the object's origin is the centre of the bottom disc.
  const float h = Random::Range(0.0f, cylinderParams.height);
  const float r = cylinderParams.radius;
  return {Vector3(r * c.x, h, r * c.y), Vector3::Up()};
}

ShapePointAndDirection ShapeGenerator::GeneratePlanePoint() {
  const float x = Random::Range(-planeParams.width * 0.5f, planeParams.width * 0.5f);
  const float z = Random::Range(-planeParams.height * 0.5f, planeParams.height * 0.5f);
  return {Vector3(x, 0.0f, z), Vector3::Up()};
}

ShapePointAndDirection ShapeGenerator::GenerateHemispherePoint() {
  const Vector3 p = Random::insideUnitSphere();
  const float s = Random::Range(0.0f, hemisphereParams.radius);
  const Vector3 v = p * s;
  // Folding the lower half upwards keeps every draw without a retry: (1, -1, 0) becomes (1, 1, 0).
  const Vector3 point(v.x, std::fabs(v.y), v.z);
  return {point, point.Normalized()};
}

ShapePointAndDirection ShapeGenerator::GenerateCirclePoint() {
  const float theta = Random::Range(0.0f, kTwoPi);
  const float half = circleParams.thickness * 0.5f;
  // The band straddles the radius: radius 1 and thickness 1 give 0.5 to 1.5. When half the
  // thickness exceeds the radius, r can be negative; the point then falls on the opposite side and
  // its direction still points outwards.
  const float r = Random::Range(circleParams.radius - half, circleParams.radius + half);
  const Vector3 point(std::cos(theta) * r, 0.0f, std::sin(theta) * r);
  return {point, point.Normalized()};
}

void ShapeGenerator::OnDrawGizmosSelected() {
  engine::Gizmos::SetColor(engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
  const Vector3 position = transform()->position();
  const Quaternion rotation = transform()->rotation();
  switch (shapeType) {
    case ShapeType::Sphere:
      GizmosExtensions::DrawWireSphere(position, sphereParams.radius, rotation);
      break;
    case ShapeType::Box:
      GizmosExtensions::DrawWireCube(position, boxParams.size, rotation);
      break;
    case ShapeType::Cone: {
      const ConeShapeParams& p = coneParams;
      // Straight above in world space; the ring calls below pass position as the pivot, which
      // tilts this offset with the object.
      const Vector3 top = position + Vector3::Up() * p.height;
      GizmosExtensions::DrawWireArc(position, p.bottom_radius_min, 360.0f, 20, rotation, position);
      GizmosExtensions::DrawWireArc(position, p.bottom_radius_max, 360.0f, 20, rotation, position);
      GizmosExtensions::DrawWireArc(top, p.top_radius_min, 360.0f, 20, rotation, position);
      GizmosExtensions::DrawWireArc(top, p.top_radius_max, 360.0f, 20, rotation, position);
      // Four passes, at 0, 90, 180 and 270 degrees, each joining the two inner rings and the two
      // outer rings at one angle.
      for (float a = 0.0f; a < kTwoPi; a += kHalfPi) {
        const float c = std::cos(a);
        const float s = std::sin(a);
        engine::Gizmos::DrawLine(transform()->TransformPoint(Vector3(c * p.bottom_radius_min, 0.0f, s * p.bottom_radius_min)),
                                 transform()->TransformPoint(Vector3(c * p.top_radius_min, p.height, s * p.top_radius_min)));
        engine::Gizmos::DrawLine(transform()->TransformPoint(Vector3(c * p.bottom_radius_max, 0.0f, s * p.bottom_radius_max)),
                                 transform()->TransformPoint(Vector3(c * p.top_radius_max, p.height, s * p.top_radius_max)));
      }
      break;
    }
    case ShapeType::Cylinder:
      GizmosExtensions::DrawWireCylinder(position + Vector3::Up() * (cylinderParams.height * 0.5f), cylinderParams.radius,
                                         cylinderParams.height, rotation);
      break;
    case ShapeType::Plane: {
      const Vector3 scale = transform()->lossyScale();
      // DrawWireCube knows nothing of the object's scale, so it is multiplied in here: width 2
      // under scale 3 draws an edge of 6.
      GizmosExtensions::DrawWireCube(position, Vector3(planeParams.width * scale.x, 0.0f, planeParams.height * scale.z),
                                     rotation);
      break;
    }
    case ShapeType::Hemisphere:
      GizmosExtensions::DrawWireArc(position, hemisphereParams.radius, 360.0f, 40, rotation);
      // Turning 90 degrees about z lifts the bulge of the half arc from local x to up, so it spans
      // the dome. Both 360 / 40 and 180 / 20 make steps of 9 degrees.
      GizmosExtensions::DrawWireArc(position, hemisphereParams.radius, 180.0f, 20,
                                    rotation * Quaternion::Euler(0.0f, 0.0f, 90.0f));
      GizmosExtensions::DrawWireArc(position, hemisphereParams.radius, 180.0f, 20,
                                    rotation * Quaternion::Euler(0.0f, 90.0f, 90.0f));
      break;
    case ShapeType::Circle: {
      const float half = circleParams.thickness * 0.5f;
      GizmosExtensions::DrawWireArc(position, circleParams.radius - half, 360.0f, 40, rotation);
      GizmosExtensions::DrawWireArc(position, circleParams.radius + half, 360.0f, 40, rotation);
      break;
    }
  }
}
