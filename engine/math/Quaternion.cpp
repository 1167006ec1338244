/*
 * Builds, combines, measures and blends rotations held as quaternions. Euler chains three
 * AngleAxis turns, and EulerAngles takes them apart again through rotation matrix elements. The
 * blends and Angle treat q and -q as one rotation, and RotateTowards turns an angle from Angle
 * into a fraction for SlerpUnclamped. Zero directions and near-zero lengths give Identity in the
 * builders, Normalized and Inverse, which avoids dividing by zero.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/RotationBasis.h"

namespace engine {

namespace {
// Two unit quaternions whose dot product exceeds this describe the same rotation.
constexpr float kSameRotationDot = 1.0f - 1e-6f;

// deg wrapped into [0, 360), with -0 reported as 0.
float WrapDegrees(float deg) {
  // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 on the next line.
  float a = std::fmod(deg, 360.0f);
  if (a < 0.0f) a += 360.0f;
  // Adding 360 to a tiny negative such as -1e-6 rounds to exactly 360, which is outside the range.
  if (a >= 360.0f) a -= 360.0f;
  return a == 0.0f ? 0.0f : a;
}
}  // namespace

Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y,
          w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w,
          w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(const Vector3& v) const {
  // v + 2w (u x v) + 2 u x (u x v), with u the vector part.
  const Vector3 u{x, y, z};
  // The factor 2 is already in t, so both remaining terms can use it. The shortcut holds only for
  // unit length.
  const Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

// Both sides must be of unit length, as the dot product grows with length too. The threshold lets
// rotations about 0.16 degrees apart count as equal.
bool Quaternion::operator==(const Quaternion& o) const { return Dot(*this, o) > kSameRotationDot; }

Quaternion Quaternion::Normalized() const {
  const float mag = std::sqrt(Dot(*this, *this));
  if (mag < 1e-5f) return Identity();
  return {x / mag, y / mag, z / mag, w / mag};
}

Vector3 Quaternion::EulerAngles() const {
  const Quaternion q = Normalized();
  // Rotation matrix elements (row, column) needed for the Y * X * Z decomposition:
  // m12 = -sin(ex); m02, m22 give ey; m10, m11 give ez.
  const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
  const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
  const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
  const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
  const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  // Never negative, so ex stays within -90 to 90 before wrapping. Other angles come back in an
  // equivalent form: Euler(100, 0, 0) reads as about (80, 180, 180).
  const float cosX = std::sqrt(m10 * m10 + m11 * m11);
  // Unlike asin, atan2 accepts an m12 that rounding has pushed past 1 and stays accurate near 90
  // degrees.
  const float ex = std::atan2(-m12, cosX);
  float ey;
  float ez;
  if (cosX > 1e-4f) {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Gimbal lock: y and z turn about the same axis; put it all in y.
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    // With z taken as 0, m00 is cos(ey) and m20 is -sin(ey); m02 and m22 are near zero here and
    // would give noise.
    ey = std::atan2(-m20, m00);
    ez = 0.0f;
  }
  return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg),
          WrapDegrees(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
  return AngleAxis(y, Vector3::Up()) * AngleAxis(x, Vector3::Right()) *
         AngleAxis(z, Vector3::Forward());
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
  const Vector3 n = axis.Normalized();
  if (n == Vector3::Zero()) return Identity();
  // A quaternion holds half the angle: 90 degrees about Up gives y = w = 0.7071.
  const float half = angle * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
  const Vector3 f = forward.Normalized();
  if (f == Vector3::Zero()) return Identity();
  // The order matters: Up x Forward gives Right, while the reverse would give a mirrored basis.
  Vector3 r = Vector3::Cross(upwards, f);
  // Covers a zero upwards as well as a parallel one; neither fixes a right axis.
  if (r.SqrMagnitude() < 1e-12f) return FromToRotation(Vector3::Forward(), f);
  r = r / r.Magnitude();
  // Already unit length, because f and r are unit and perpendicular. This replaces upwards, which
  // may be tilted towards f.
  const Vector3 u = Vector3::Cross(f, r);
  return math_detail::QuaternionFromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = from.Normalized();
  const Vector3 b = to.Normalized();
  if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
  const float d = Vector3::Dot(a, b);
  if (d >= 1.0f - 1e-6f) return Identity();
  if (d <= -1.0f + 1e-6f) {
    // Opposite directions: half a turn about any axis perpendicular to a.
    Vector3 axis = Vector3::Cross(Vector3::Right(), a);
    // When a lies along Right the first cross product vanishes, and Up is then perpendicular
    // enough to use.
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  const Vector3 c = Vector3::Cross(a, b);
  // This is twice the cosine of the half angle, so c / s has the half angle's sine as length. At
  // 90 degrees d = 0, s = 1.414 and w = 0.7071. Near opposite directions s would go to zero, hence
  // the branch above.
  const float s = std::sqrt((1.0f + d) * 2.0f);
  return Quaternion{c.x / s, c.y / s, c.z / s, s * 0.5f}.Normalized();
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
  const float sqr = Dot(q, q);
  if (sqr < 1e-10f) return Identity();
  // Dividing by the squared length makes the product with q Identity even when q is not of unit
  // length.
  return {-q.x / sqr, -q.y / sqr, -q.z / sqr, q.w / sqr};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // Abs puts q and -q 0 degrees apart, unlike operator==; Min keeps a dot product rounded above 1
  // inside the domain of acos.
  const float d = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
  return d > kSameRotationDot ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  Quaternion end = b;
  float d = Dot(a, b);
  if (d < 0.0f) {
    // The negated quaternion is the same rotation but lies on a's side, which gives the shorter
    // arc.
    end = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal rotations sinTheta goes to zero and the weights lose precision; a straight
  // blend is close enough to the arc there.
  if (d > 0.9995f) return LerpUnclamped(a, end, t);
  const float theta = std::acos(Mathf::Min(d, 1.0f));
  const float sinTheta = std::sin(theta);
  const float wa = std::sin((1.0f - t) * theta) / sinTheta;
  const float wb = std::sin(t * theta) / sinTheta;
  return Quaternion{a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb,
                    a.w * wa + end.w * wb}
      .Normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  const float wa = 1.0f - t;
  const float wb = t * sign;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                    a.w * wa + b.w * wb}
      .Normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegreesDelta) {
  const float angle = Angle(from, to);
  // Also avoids dividing by a zero angle below.
  if (angle == 0.0f) return to;
  // With 90 degrees between them and a step of 30, t is 1/3. Only the upper end is limited, so a
  // negative step turns away from to.
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace engine
