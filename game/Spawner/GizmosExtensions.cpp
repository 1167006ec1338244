/*
 * Draws wire outlines by setting the gizmo matrix to a position and rotation, then issuing lines
 * in local space. The circle and arc forms choose a matrix and hand over to ArcLines, which walks
 * the curve in steps from ArcStep. A cylinder adds side lines to two rings, and a capsule adds
 * four half arcs to a cylinder. The drawing matrix is shared state, so operations that change it
 * hold a KeepMatrix, which lets them nest without disturbing their caller.
 */
#include "Spawner/GizmosExtensions.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Gizmos.h"

using engine::Gizmos;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

namespace {

Quaternion OrIdentity(const Quaternion& q) {
  return q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 0.0f ? Quaternion::Identity() : q;
}

// Restores the drawing matrix when the drawing operation ends.
class KeepMatrix {
 public:
  // Must be constructed before the first SetMatrix and held in a named local: an unnamed temporary
  // would restore the matrix at the end of its own statement.
  KeepMatrix() : _saved(Gizmos::matrix()) {}
  ~KeepMatrix() { Gizmos::SetMatrix(_saved); }
  KeepMatrix(const KeepMatrix&) = delete;
  KeepMatrix& operator=(const KeepMatrix&) = delete;

 private:
  Matrix4x4 _saved;
};

}  // namespace

double GizmosExtensions::ArcStep(float angle, int segments) {
  // Below one degree the loop would not advance (or would run for ever): take one degree.
  const double step = std::nearbyint(static_cast<double>(angle / static_cast<float>(segments)));
  // For a positive angle, zero segments give infinity and a negative count a negative step; both
  // become 1. With 360 degrees and 16 segments, 22.5 rounds to 22.
  return std::isfinite(step) && step >= 1.0 ? step : 1.0;
}

void GizmosExtensions::ArcLines(float radius, float angle, int segments, Vector3 offset) {
  if (angle < 0.0f) return;
  const double step = ArcStep(angle, segments);
  Vector3 previous = Vector3(0.0f, 0.0f, radius) + offset;
  // Multiplying a whole counter avoids the drift of summed steps. A step that does not divide the
  // angle leaves a gap: at 22 degrees a full circle stops at 352, since 374 is past 360.
  for (long long k = 0; static_cast<double>(k) * step <= angle; ++k) {
    const float rad = static_cast<float>(static_cast<double>(k) * step) * engine::Mathf::Deg2Rad;
    const Vector3 point = Vector3(std::sin(rad) * radius, 0.0f, std::cos(rad) * radius) + offset;
    Gizmos::DrawLine(previous, point);
    previous = point;
  }
}

void GizmosExtensions::DrawWireCube(Vector3 center, Vector3 size, Quaternion rotation) {
  KeepMatrix keep;
  // The size is the scale of a unit cube, so a zero component flattens the box.
  Gizmos::SetMatrix(Matrix4x4::TRS(center, OrIdentity(rotation), size));
  Gizmos::DrawWireCube(Vector3::Zero(), Vector3::One());
}

void GizmosExtensions::DrawWireSphere(Vector3 center, float radius, Quaternion rotation) {
  KeepMatrix keep;
  Gizmos::SetMatrix(Matrix4x4::TRS(center, OrIdentity(rotation), Vector3::One()));
  Gizmos::DrawWireSphere(Vector3::Zero(), radius);
}

void GizmosExtensions::DrawWireCircle(Vector3 center, float radius, int segments, Quaternion rotation) {
  DrawWireArc(center, radius, 360.0f, segments, rotation);
}

void GizmosExtensions::DrawWireArc(Vector3 center, float radius, float angle, int segments, Quaternion rotation) {
  KeepMatrix keep;
  Gizmos::SetMatrix(Matrix4x4::TRS(center, rotation, Vector3::One()));
  ArcLines(radius, angle, segments, Vector3::Zero());
}

void GizmosExtensions::DrawWireArc(Vector3 center, float radius, float angle, int segments, Quaternion rotation,
                                   Vector3 centerOfRotation) {
  KeepMatrix keep;
  Gizmos::SetMatrix(Matrix4x4::TRS(centerOfRotation, OrIdentity(rotation), Vector3::One()));
  // The offset is added before the matrix applies, so it turns with the rotation: a centre 2 above
  // the pivot, under a quarter turn about z, ends up 2 to its side.
  ArcLines(radius, angle, segments, center - centerOfRotation);
}

void GizmosExtensions::DrawWireArc(const Matrix4x4& matrix, float radius, float angle, int segments) {
  KeepMatrix keep;
  Gizmos::SetMatrix(matrix);
  ArcLines(radius, angle, segments, Vector3::Zero());
}

void GizmosExtensions::DrawWireCylinder(Vector3 center, float radius, float height, Quaternion rotation) {
  KeepMatrix keep;
  rotation = OrIdentity(rotation);
  Gizmos::SetMatrix(Matrix4x4::TRS(center, rotation, Vector3::One()));
  const float h = height * 0.5f;
  const Vector3 sides[4] = {{radius, 0.0f, 0.0f}, {-radius, 0.0f, 0.0f}, {0.0f, 0.0f, radius}, {0.0f, 0.0f, -radius}};
  for (const Vector3& s : sides) Gizmos::DrawLine(s + Vector3(0.0f, -h, 0.0f), s + Vector3(0.0f, h, 0.0f));
  // The ring centres are given unrotated; passing the cylinder's centre as the pivot tilts them
  // with the sides.
  DrawWireArc(center + Vector3::Up() * h, radius, 360.0f, 20, rotation, center);
  DrawWireArc(center + Vector3::Down() * h, radius, 360.0f, 20, rotation, center);
}

void GizmosExtensions::DrawWireCapsule(Vector3 center, float radius, float height, Quaternion rotation) {
  KeepMatrix keep;
  // Replaced here because the products below use the rotation directly.
  rotation = OrIdentity(rotation);
  // The height includes both caps. With height 4 and radius 1 the straight part is 2 long, the arc
  // centres lie 1 from the middle and the arcs reach 2.
  DrawWireCylinder(center, radius, height - 2.0f * radius, rotation);
  const float offset = height * 0.5f - radius;
  const Vector3 up = rotation * Vector3::Up();
  // A half arc runs from local +z over local +x to -z; turning local x onto the capsule's up
  // (or down) axis makes it bulge away from the cylinder.
  const Quaternion toUp = Quaternion::Euler(0.0f, 0.0f, 90.0f);
  const Quaternion toDown = Quaternion::Euler(0.0f, 0.0f, -90.0f);
  const Quaternion quarter = Quaternion::Euler(0.0f, 90.0f, 0.0f);
  const Vector3 top = center + up * offset;
  const Vector3 bottom = center - up * offset;
  DrawWireArc(Matrix4x4::TRS(top, rotation * toUp, Vector3::One()), radius, 180.0f, 20);
  DrawWireArc(Matrix4x4::TRS(top, rotation * quarter * toUp, Vector3::One()), radius, 180.0f, 20);
  DrawWireArc(Matrix4x4::TRS(bottom, rotation * toDown, Vector3::One()), radius, 180.0f, 20);
  DrawWireArc(Matrix4x4::TRS(bottom, rotation * quarter * toDown, Vector3::One()), radius, 180.0f, 20);
}

void GizmosExtensions::DrawArrow(Vector3 from, Vector3 to, float arrowHeadLength, float arrowHeadAngle) {
  Gizmos::DrawLine(from, to);
  const Vector3 direction = to - from;
  const Quaternion look = Quaternion::LookRotation(direction);
  // A yaw of 180 plus or minus the head angle points back from the tip: an angle of 20 gives 200
  // and 160 degrees, one stroke on each side of the shaft.
  const Vector3 right = look * Quaternion::Euler(0.0f, 180.0f + arrowHeadAngle, 0.0f) * Vector3::Forward();
  const Vector3 left = look * Quaternion::Euler(0.0f, 180.0f - arrowHeadAngle, 0.0f) * Vector3::Forward();
  Gizmos::DrawRay(to, right * arrowHeadLength);
  Gizmos::DrawRay(to, left * arrowHeadLength);
}
