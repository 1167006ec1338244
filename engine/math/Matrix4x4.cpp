/*
 * Builds, combines and applies 4x4 float matrices for points, directions and cameras. Elements lie
 * column by column, the order glm uses too, so the inverse and determinant can be handed to glm
 * while the other operations are written out here. LookAt builds on TRS, which builds on Rotate;
 * the builders that start from an empty matrix rely on its zeros for the elements they leave
 * unset. Rotation and LossyScale take a TRS matrix apart again, but cannot recover which axis was
 * mirrored.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/math/Mathf.h"
#include "engine/math/RotationBasis.h"

namespace engine {

namespace {
// make_mat4 reads sixteen floats column by column, which matches m, so no transpose is needed.
glm::mat4 ToGlm(const Matrix4x4& a) { return glm::make_mat4(a.m); }

Matrix4x4 FromGlm(const glm::mat4& g) {
  Matrix4x4 r;
  const float* p = glm::value_ptr(g);
  for (int i = 0; i < 16; ++i) r.m[i] = p[i];
  return r;
}
}  // namespace

Matrix4x4::Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3) {
  SetColumn(0, c0);
  SetColumn(1, c1);
  SetColumn(2, c2);
  SetColumn(3, c3);
}

// Exact comparison with no tolerance: matrices that differ only by rounding are unequal, and one
// holding a NaN is unequal even to itself.
bool Matrix4x4::operator==(const Matrix4x4& o) const {
  for (int i = 0; i < 16; ++i) {
    if (m[i] != o.m[i]) return false;
  }
  return true;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += (*this)(row, k) * o(k, col);
      r(row, col) = sum;
    }
  }
  return r;
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
  Vector4 r;
  for (int row = 0; row < 4; ++row) {
    r[row] = (*this)(row, 0) * v.x + (*this)(row, 1) * v.y + (*this)(row, 2) * v.z +
             (*this)(row, 3) * v.w;
  }
  return r;
}

Vector4 Matrix4x4::GetColumn(int col) const {
  return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]};
}

void Matrix4x4::SetColumn(int col, const Vector4& v) {
  for (int row = 0; row < 4; ++row) m[col * 4 + row] = v[row];
}

Vector4 Matrix4x4::GetRow(int row) const {
  // Elements of a row lie four apart: row 1 is m[1], m[5], m[9] and m[13].
  return {m[row], m[4 + row], m[8 + row], m[12 + row]};
}

void Matrix4x4::SetRow(int row, const Vector4& v) {
  for (int col = 0; col < 4; ++col) m[col * 4 + row] = v[col];
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  // The 1 in w lets the translation column count. For a Perspective matrix r.w is the view z, so
  // the divide has no meaning for a point at z = 0.
  const Vector4 r = *this * Vector4(p, 1.0f);
  return Vector3{r.x, r.y, r.z} / r.w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
  const Matrix4x4& a = *this;
  return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
          a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
          a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

// Leaving out the translation column keeps a direction independent of position. Scale still
// applies, so a unit vector may come back with another length.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  const Matrix4x4& a = *this;
  return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z,
          a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
          a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::Inverse() const {
  const glm::mat4 g = ToGlm(*this);
  // Only a determinant of exactly zero counts as singular; a nearly singular matrix is still
  // inverted and can give very large elements.
  if (glm::determinant(g) == 0.0f) return Zero();
  return FromGlm(glm::inverse(g));
}

Matrix4x4 Matrix4x4::Transpose() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) r(col, row) = (*this)(row, col);
  }
  return r;
}

float Matrix4x4::Determinant() const { return glm::determinant(ToGlm(*this)); }

Vector3 Matrix4x4::GetPosition() const { return {m[12], m[13], m[14]}; }

Quaternion Matrix4x4::Rotation() const {
  // Normalising the columns divides the scale out. Mirroring is settled on x whichever axis had
  // it: an unrotated matrix with scale (1, -1, 1) comes back as half a turn about z, not as
  // Identity.
  Vector3 cx = GetColumn(0).ToVector3().Normalized();
  const Vector3 cy = GetColumn(1).ToVector3().Normalized();
  const Vector3 cz = GetColumn(2).ToVector3().Normalized();
  // An axis scaled to nothing has no direction left, so no rotation can be read.
  if (cx == Vector3::Zero() || cy == Vector3::Zero() || cz == Vector3::Zero()) {
    return Quaternion::Identity();
  }
  // A mirrored basis (negative scale) is not a rotation: flip one axis to make it one.
  if (Vector3::Dot(Vector3::Cross(cx, cy), cz) < 0.0f) cx = -cx;
  return math_detail::QuaternionFromBasis(cx, cy, cz);
}

Vector3 Matrix4x4::LossyScale() const {
  return {GetColumn(0).ToVector3().Magnitude(), GetColumn(1).ToVector3().Magnitude(),
          GetColumn(2).ToVector3().Magnitude()};
}

Matrix4x4 Matrix4x4::Identity() {
  Matrix4x4 r;
  r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& pos, const Quaternion& q, const Vector3& s) {
  Matrix4x4 r = Rotate(q);
  // Scaling the columns has the effect of Rotate(q) * Scale(s) without a full product; scaling
  // rows instead would apply the scale after the rotation.
  for (int row = 0; row < 3; ++row) {
    r(row, 0) *= s.x;
    r(row, 1) *= s.y;
    r(row, 2) *= s.z;
  }
  r(0, 3) = pos.x;
  r(1, 3) = pos.y;
  r(2, 3) = pos.z;
  return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
  Matrix4x4 r = Identity();
  r(0, 3) = v.x;
  r(1, 3) = v.y;
  r(2, 3) = v.z;
  return r;
}

// Expects a unit quaternion, as nothing here normalises q. For 90 degrees about y, y = w = 0.7071,
// so r(0, 2) is 1 and r(2, 0) is -1: +z goes to +x.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  Matrix4x4 r;
  r(0, 0) = 1.0f - 2.0f * (y * y + z * z);
  r(0, 1) = 2.0f * (x * y - w * z);
  r(0, 2) = 2.0f * (x * z + w * y);
  r(1, 0) = 2.0f * (x * y + w * z);
  r(1, 1) = 1.0f - 2.0f * (x * x + z * z);
  r(1, 2) = 2.0f * (y * z - w * x);
  r(2, 0) = 2.0f * (x * z - w * y);
  r(2, 1) = 2.0f * (y * z + w * x);
  r(2, 2) = 1.0f - 2.0f * (x * x + y * y);
  r(3, 3) = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
  Matrix4x4 r;
  r(0, 0) = v.x;
  r(1, 1) = v.y;
  r(2, 2) = v.z;
  r(3, 3) = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovY, float aspect, float zNear, float zFar) {
  // Cotangent of half the vertical angle: at 90 degrees f is 1, and a point with y = z lands on
  // the top edge.
  const float f = 1.0f / std::tan(fovY * Mathf::Deg2Rad * 0.5f);
  Matrix4x4 r;
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  // With near 1 and far 3 these two elements are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3
  // gives 3 / 3 = 1. Near and far must differ.
  r(2, 2) = (zFar + zNear) / (zFar - zNear);
  r(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
  r(3, 2) = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
  Matrix4x4 r;
  r(0, 0) = 2.0f / (right - left);
  r(1, 1) = 2.0f / (top - bottom);
  // With near 1 and far 3 the scale is 1 and the offset -2, so z = 1 goes to -1 and z = 3 to 1.
  // Here w stays 1, so depth does not change size.
  r(2, 2) = 2.0f / (zFar - zNear);
  r(0, 3) = -(right + left) / (right - left);
  r(1, 3) = -(top + bottom) / (top - bottom);
  r(2, 3) = -(zFar + zNear) / (zFar - zNear);
  r(3, 3) = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
  // When from equals to there is no direction to look in; LookRotation then gives Identity and the
  // result is a plain translation.
  return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::One());
}

}  // namespace engine
