#pragma once
// 4x4 matrix, column-major: m[col * 4 + row]; operator()(row, col) reads and writes an element.
// Transforms act on column vectors (M * v), so A * B applies B first.
//
// Camera conventions (left-handed): view space looks down +z with y up and x right.
// Perspective and Ortho map view z = near to clip z = -1 and z = far to +1 (OpenGL-style clip
// range); Perspective puts view z in clip w.
// A default-constructed matrix is all zeros; use Identity() for the identity.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
  float m[16] = {};

  constexpr Matrix4x4() = default;
  // From four columns.
  Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3);

  float& operator()(int row, int col) { return m[col * 4 + row]; }
  float operator()(int row, int col) const { return m[col * 4 + row]; }
  bool operator==(const Matrix4x4& o) const;
  bool operator!=(const Matrix4x4& o) const { return !(*this == o); }

  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector4 operator*(const Vector4& v) const;

  Vector4 GetColumn(int col) const;
  void SetColumn(int col, const Vector4& v);
  Vector4 GetRow(int row) const;
  void SetRow(int row, const Vector4& v);

  // Point transform with the perspective divide by the resulting w.
  Vector3 MultiplyPoint(const Vector3& p) const;
  // Point transform for affine matrices (no divide; the bottom row is ignored).
  Vector3 MultiplyPoint3x4(const Vector3& p) const;
  // Direction transform (the upper 3x3 only).
  Vector3 MultiplyVector(const Vector3& v) const;

  // The inverse, or the zero matrix when this matrix is singular.
  Matrix4x4 Inverse() const;
  Matrix4x4 Transpose() const;
  float Determinant() const;
  // The translation column.
  Vector3 GetPosition() const;
  // The rotation of a TRS matrix (upper 3x3 with the column scale removed).
  Quaternion Rotation() const;
  // Column lengths of the upper 3x3: the scale of a TRS matrix, without its sign.
  Vector3 LossyScale() const;

  static Matrix4x4 Identity();
  static Matrix4x4 Zero() { return {}; }
  // Translate(pos) * Rotate(q) * Scale(s): scale first, then rotation, then translation.
  static Matrix4x4 TRS(const Vector3& pos, const Quaternion& q, const Vector3& s);
  static Matrix4x4 Translate(const Vector3& v);
  static Matrix4x4 Rotate(const Quaternion& q);
  static Matrix4x4 Scale(const Vector3& v);
  // fovY in degrees; see the clip conventions above.
  static Matrix4x4 Perspective(float fovY, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  // The placement (local-to-world) of an object at `from` whose +z looks at `to`, with y as close
  // to `up` as possible. A camera's view matrix is its Inverse().
  static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);
};

}  // namespace engine
