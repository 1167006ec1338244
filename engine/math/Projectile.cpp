/*
 * Computes drag-free throws by treating sideways and vertical motion apart: sideways speed stays
 * constant, and gravity changes only y. A velocity from VelocityByAngle can go on to TimeToReach
 * and PositionAt, given the same gravityY.
 */
#include "engine/math/Projectile.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine::Projectile {

Vector3 VelocityByAngle(const Vector3& origin, const Vector3& target, float angle, float gravityY) {
  const float dx = target.x - origin.x;
  const float dz = target.z - origin.z;
  const float dy = target.y - origin.y;
  const float d = std::sqrt(dx * dx + dz * dz);
  // The negated comparison also turns away a NaN gravity.
  if (d < kMinHorizontalDistance || !(gravityY < 0.0f)) return Vector3::Zero();
  float t = std::tan(angle * Mathf::Deg2Rad);
  if (!(d * t - dy > 0.0f) || !std::isfinite(t)) {
    // Above the angle's line: the angle of the least launch speed, (90 + elevation) / 2.
    const float elevation = std::atan2(dy, d) * Mathf::Rad2Deg;
    t = std::tan((90.0f + elevation) * 0.5f * Mathf::Deg2Rad);
  }
  // For d = 10, dy = 0, 45 degrees and gravity -10, h = sqrt(1000 / 20), about 7.07.
  const float h = std::sqrt(-gravityY * d * d / (2.0f * (d * t - dy)));
  return {dx / d * h, t * h, dz / d * h};
}

Vector3 PositionAt(const Vector3& origin, const Vector3& velocity, float gravityY, float time) {
  return origin + velocity * time + Vector3(0.0f, 0.5f * gravityY * time * time, 0.0f);
}

float TimeToReach(const Vector3& origin, const Vector3& velocity, const Vector3& target, float gravityY) {
  const float dx = target.x - origin.x;
  const float dz = target.z - origin.z;
  const float horizontalSpeed = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
  // Assumes the velocity points towards the target, since only distance and speed enter.
  if (horizontalSpeed > 1e-6f) return std::sqrt(dx * dx + dz * dz) / horizontalSpeed;
  // Straight up or down: the later root of 0.5 g t^2 + vy t - dy = 0.
  const float dy = target.y - origin.y;
  const float a = 0.5f * gravityY;
  const float b = velocity.y;
  // Without gravity the quadratic formula would divide by zero, so the motion is solved as linear.
  if (std::fabs(a) < 1e-9f) return std::fabs(b) > 1e-9f && dy / b > 0.0f ? dy / b : 0.0f;
  const float disc = b * b + 4.0f * a * dy;
  if (disc < 0.0f) return 0.0f;
  const float root = std::sqrt(disc);
  // Max picks the later root whatever the sign of a. Thrown up at 10 under gravity -10, a body
  // passes height 3.75 at 0.5 and 1.5; the result is 1.5.
  const float t = Mathf::Max((-b + root) / (2.0f * a), (-b - root) / (2.0f * a));
  return t > 0.0f ? t : 0.0f;
}

}  // namespace engine::Projectile
