// Vector2, Vector3 and Vector4 operations that need the math library.
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

namespace {
// Below this magnitude a vector normalises to zero.
constexpr float kNormalizeEpsilon = 1e-5f;
// Squared distance under which two vectors count as the same (distance 1e-5).
constexpr float kApproxSqrDistance = 1e-10f;
// Below this product of magnitudes an angle is reported as 0.
constexpr float kAngleEpsilon = 1e-15f;
}  // namespace

// -------------------------------------------------------------------------------------------------
// [SECTION] Vector2

float Vector2::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector2 Vector2::Normalized() const {
  const float mag = Magnitude();
  // The threshold keeps the division away from zero lengths; a NaN magnitude also fails the
  // comparison and gives zero.
  return mag > kNormalizeEpsilon ? *this / mag : Zero();
}

// Defined here because Vector2.h only forward-declares Vector3, which is an incomplete type there.
Vector3 Vector2::ToVector3() const { return {x, y, 0.0f}; }

bool Vector2::Approximately(Vector2 a, Vector2 b) {
  return (a - b).SqrMagnitude() < kApproxSqrDistance;
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
  const Vector2 delta = target - current;
  const float sqr = delta.SqrMagnitude();
  // The zero test keeps the division below from being 0 / 0. The sign test is needed because
  // squaring drops the sign: with distance 3 and a delta of -5, 9 <= 25 would wrongly snap to
  // target, whereas a negative delta moves away from it.
  if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  // From (0, 0) to (3, 4) with a delta of 2: sqr is 25, the unit direction (0.6, 0.8), the result
  // (1.2, 1.6).
  return current + delta / std::sqrt(sqr) * maxDistanceDelta;
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  // The same spring as the scalar one, on both components at once, the speed limit applied to
  // the offset's length so that the direction is kept.
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Polynomial approximation of e^-x: x = 1 gives 1 / 2.715, about 0.368.
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  // Kept because target is replaced below, while the overshoot test needs the caller's value.
  const Vector2 originalTo = target;
  // The speed limit works by capping the offset: maxSpeed 10 with smoothTime 0.5 lets the spring
  // see at most 5 units. An infinite maxSpeed leaves the offset whole.
  const Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  target = current - change;
  // Must be computed before currentVelocity is overwritten, since both the new velocity and the
  // output derive from the old one.
  const Vector2 temp = (currentVelocity + change * omega) * deltaTime;
  currentVelocity = (currentVelocity - temp * omega) * exp;
  Vector2 output = target + (change + temp) * exp;
  // Never overshoot the target.
  if (Dot(originalTo - current, output - originalTo) > 0.0f) {
    output = originalTo;
    currentVelocity = Zero();
  }
  return output;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
  const float sqr = v.SqrMagnitude();
  // A zero vector always returns here, so the division below never sees a zero length.
  if (sqr <= maxLength * maxLength) return v;
  return v / std::sqrt(sqr) * maxLength;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
  const float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denom < kAngleEpsilon) return 0.0f;
  // Rounding can push the cosine of parallel vectors slightly past 1, where acos would return NaN.
  const float c = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(c) * Mathf::Rad2Deg;
}

// -------------------------------------------------------------------------------------------------
// [SECTION] Vector3

float Vector3::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector3 Vector3::Normalized() const {
  const float mag = Magnitude();
  return mag > kNormalizeEpsilon ? *this / mag : Zero();
}

bool Vector3::Approximately(const Vector3& a, const Vector3& b) {
  return (a - b).SqrMagnitude() < kApproxSqrDistance;
}

float Vector3::Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
  // At t = 1 the result is a + (b - a), which rounding can leave slightly off b.
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  const Vector3 delta = target - current;
  const float sqr = delta.SqrMagnitude();
  if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  return current + delta / std::sqrt(sqr) * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
  const float sqr = v.SqrMagnitude();
  if (sqr <= maxLength * maxLength) return v;
  return v / std::sqrt(sqr) * maxLength;
}

// Works per component, so the result may equal neither input: (1, 5, 0) and (2, 3, 0) give (1, 3,
// 0).
Vector3 Vector3::Min(const Vector3& a, const Vector3& b) {
  return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}

Vector3 Vector3::Max(const Vector3& a, const Vector3& b) {
  return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
  const float sqr = onNormal.SqrMagnitude();
  // Epsilon is the smallest positive float, so this catches just a squared length of 0, including
  // one that underflowed.
  if (sqr < Mathf::Epsilon) return Zero();
  // Dividing by the squared length means onNormal need not be unit: (3, 4, 0) onto (2, 0, 0) gives
  // 6 / 4 * 2 = 3 along x.
  return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  // With a zero normal Project returns zero, so v comes back unchanged.
  return v - Project(v, planeNormal);
}

Vector3 Vector3::Reflect(const Vector3& direction, const Vector3& inNormal) {
  // (1, -1, 0) against normal (0, 1, 0) has dot -1 and becomes (1, 1, 0). A normal of length 2
  // would subtract four times too much.
  return direction - inNormal * (2.0f * Dot(inNormal, direction));
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
  const float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denom < kAngleEpsilon) return 0.0f;
  const float c = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(c) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  const float angle = Angle(from, to);
  // The axis supplies just the sign, not the size, of the angle; a zero dot product counts as
  // positive. Right to Forward about Up has cross product (0, -1, 0), hence -90.
  return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

// -------------------------------------------------------------------------------------------------
// [SECTION] Vector4

float Vector4::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector4 Vector4::Normalized() const {
  const float mag = Magnitude();
  return mag > kNormalizeEpsilon ? *this / mag : Zero();
}

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) {
  t = Mathf::Clamp01(t);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
          a.w + (b.w - a.w) * t};
}

bool Vector4::Approximately(const Vector4& a, const Vector4& b) {
  return (a - b).SqrMagnitude() < kApproxSqrDistance;
}

}  // namespace engine
