#pragma once
// 3D vector (single precision). Left-handed coordinates: x right, y up, z forward.
// Equality is exact; use Approximately for a tolerance.
#include "engine/math/Vector2.h"

namespace engine {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}

  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  constexpr bool operator==(const Vector3&) const = default;

  float Magnitude() const;
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  // This vector scaled to length 1, or zero when its magnitude is below 1e-5.
  Vector3 Normalized() const;
  void Normalize() { *this = Normalized(); }
  constexpr Vector2 ToVector2() const { return {x, y}; }

  static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }
  static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }

  // True when a and b are closer than 1e-5.
  static bool Approximately(const Vector3& a, const Vector3& b);
  static constexpr float Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
  }
  // Left-handed cross product: Cross(Right, Up) == Forward, Cross(Up, Forward) == Right.
  static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(const Vector3& a, const Vector3& b);
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);  // t clamped to [0, 1]
  static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
  static Vector3 Min(const Vector3& a, const Vector3& b);
  static Vector3 Max(const Vector3& a, const Vector3& b);
  // v projected onto the line along onNormal (zero when onNormal is near zero).
  static Vector3 Project(const Vector3& v, const Vector3& onNormal);
  // v with its component along planeNormal removed.
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
  // direction mirrored about the plane with normal inNormal (expected normalised).
  static Vector3 Reflect(const Vector3& direction, const Vector3& inNormal);
  // Unsigned angle between from and to in degrees, in [0, 180]; 0 if either is (near) zero.
  static float Angle(const Vector3& from, const Vector3& to);
  // Angle from `from` to `to` in degrees, in [-180, 180]: positive when the turn is the one
  // Quaternion::AngleAxis(angle, axis) makes (sign of Dot(axis, Cross(from, to))).
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
};

constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

}  // namespace engine
