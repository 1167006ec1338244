#pragma once
// GizmosExtensions: wire shapes for the editor's selection drawing, built on engine::Gizmos.
// Every operation except DrawArrow saves the drawing matrix and restores it at the end. Angles
// are in degrees. DrawWireCube, DrawWireSphere, DrawWireCylinder, DrawWireCapsule and the
// DrawWireArc with a centre of rotation treat a rotation whose four components are all 0 as no
// rotation.
//
// Arcs: the step is angle / segments rounded to whole degrees (halves to even), and at least 1
// degree; for a = 0, step, 2 step, ... while a <= angle a line goes from the previous point to
// (sin a * radius, 0, cos a * radius) in the local x-z plane, the previous point starting at
// (0, 0, radius), so the first line has zero length. A negative angle draws nothing.
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class GizmosExtensions {
 public:
  static void DrawWireCube(engine::Vector3 center, engine::Vector3 size, engine::Quaternion rotation);
  static void DrawWireSphere(engine::Vector3 center, float radius, engine::Quaternion rotation);
  static void DrawWireCircle(engine::Vector3 center, float radius, int segments, engine::Quaternion rotation);
  static void DrawWireArc(engine::Vector3 center, float radius, float angle, int segments, engine::Quaternion rotation);
  // The arc turns about centerOfRotation: the matrix sits there and each point is offset by
  // center - centerOfRotation.
  static void DrawWireArc(engine::Vector3 center, float radius, float angle, int segments, engine::Quaternion rotation,
                          engine::Vector3 centerOfRotation);
  static void DrawWireArc(const engine::Matrix4x4& matrix, float radius, float angle, int segments);
  static void DrawWireCylinder(engine::Vector3 center, float radius, float height, engine::Quaternion rotation);
  static void DrawWireCapsule(engine::Vector3 center, float radius, float height, engine::Quaternion rotation);
  static void DrawArrow(engine::Vector3 from, engine::Vector3 to, float arrowHeadLength, float arrowHeadAngle);

  // The arc's step in whole degrees, as described above.
  static double ArcStep(float angle, int segments);

 private:
  static void ArcLines(float radius, float angle, int segments, engine::Vector3 offset);
};
