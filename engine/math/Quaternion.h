#pragma once
// Rotation quaternion (x, y, z imaginary, w real). Angles are in degrees.
// Euler angles (x, y, z) are applied z first, then x, then y: Euler(x, y, z) ==
// AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward). A positive angle about an
// axis turns the other axes the left-handed way: +90 about Up takes Forward to Right, +90 about
// Right takes Up to Forward, +90 about Forward takes Right to Up.
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

  // Composition: (a * b) * v == a * (b * v), i.e. b is applied first.
  Quaternion operator*(const Quaternion& o) const;
  Quaternion& operator*=(const Quaternion& o) { return *this = *this * o; }
  // v rotated by this quaternion (expected to be of unit length).
  Vector3 operator*(const Vector3& v) const;
  // Same rotation test: Dot(a, b) > 1 - 1e-6. Note q and -q (the same rotation) compare
  // unequal, as their dot product is -1.
  bool operator==(const Quaternion& o) const;
  bool operator!=(const Quaternion& o) const { return !(*this == o); }

  // Unit length, or Identity when the length is below 1e-5.
  Quaternion Normalized() const;
  void Normalize() { *this = Normalized(); }
  // Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles()) is this rotation.
  // At x = +-90 (gimbal lock) the z angle is reported as 0.
  Vector3 EulerAngles() const;

  static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // Rotation by angle degrees about axis (normalised here; a zero axis gives Identity).
  static Quaternion AngleAxis(float angle, const Vector3& axis);
  // Rotation whose Forward is `forward` and whose Up is as close to `upwards` as possible.
  // A zero forward gives Identity; when upwards is parallel to forward the result is
  // FromToRotation(Forward, forward).
  static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::Up());
  // The shortest rotation taking direction from to direction to.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  // The inverse rotation (conjugate divided by the squared length).
  static Quaternion Inverse(const Quaternion& q);
  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Angle in degrees, in [0, 180], between two rotations.
  static float Angle(const Quaternion& a, const Quaternion& b);
  // Spherical interpolation along the shorter arc; Slerp clamps t to [0, 1].
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Normalised linear interpolation along the shorter arc; Lerp clamps t to [0, 1].
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // from turned towards to by at most maxDegreesDelta (reaches to, never overshoots).
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to,
                                  float maxDegreesDelta);
};

}  // namespace engine
