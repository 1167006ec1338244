// Ballistics: the launch velocity for an elevation reaches its target at that elevation; where
// the formula has no real answer the velocity is still finite (and reaches the target when any
// throw can); the 2D smooth damp.
#include "engine/math/Projectile.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {
namespace {

constexpr float kG = -9.81f;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float Elevation(const Vector3& v) { return std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)) * Mathf::Rad2Deg; }

TEST(ProjectileTest, TheVelocityForAnAngleLandsOnTheTargetAtThatAngle) {
  struct Case {
    Vector3 origin, target;
    float angle;
  };
  const Case cases[] = {
      {{0, 0.2f, 0}, {0, 0, 0.3f}, 10},      // down onto the table ahead
      {{0, 0.2f, 0}, {0.1f, 0, 0.5f}, 20},   // ahead and to the side
      {{1, 0, 1}, {-2, 0, -3}, 45},          // level, behind
      {{0, 0, 0}, {0, 0.5f, 2}, 30},         // up onto a shelf under the angle's line
      {{0, 1, 0}, {3, 0, 0}, -10},           // thrown downwards
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "angle " << c.angle);
    const Vector3 v = Projectile::VelocityByAngle(c.origin, c.target, c.angle, kG);
    ASSERT_TRUE(Finite(v));
    EXPECT_NEAR(Elevation(v), c.angle, 1e-3f);
    const float t = Projectile::TimeToReach(c.origin, v, c.target, kG);
    const Vector3 end = Projectile::PositionAt(c.origin, v, kG, t);
    EXPECT_NEAR(Vector3::Distance(end, c.target), 0.0f, 1e-4f);
  }
  // The spelled-out formula: h = sqrt(|g| d^2 / (2 (d tan - dy))).
  const Vector3 v = Projectile::VelocityByAngle({0, 0, 0}, {0, -1, 4}, 15, kG);
  const float t = std::tan(15 * Mathf::Deg2Rad);
  const float h = std::sqrt(9.81f * 16 / (2 * (4 * t + 1)));
  EXPECT_NEAR(v.z, h, 1e-4f);
  EXPECT_NEAR(v.y, t * h, 1e-4f);
  EXPECT_EQ(v.x, 0.0f);
}

TEST(ProjectileTest, WithoutARealAnswerTheVelocityStaysFinite) {
  // Above the angle's line: the throw of least speed, steeper than the target's own elevation.
  const Vector3 origin{0, 0, 0}, high{0, 1, 1};
  const Vector3 v = Projectile::VelocityByAngle(origin, high, 10, kG);
  ASSERT_TRUE(Finite(v));
  EXPECT_NEAR(Elevation(v), (90.0f + 45.0f) / 2, 1e-3f);
  EXPECT_NEAR(Vector3::Distance(Projectile::PositionAt(origin, v, kG, Projectile::TimeToReach(origin, v, high, kG)), high), 0.0f, 1e-4f);

  struct Case {
    const char* name;
    Vector3 target;
    float angle, gravity;
  };
  const Case zero[] = {
      {"straight below", {0, -1, 0}, 20, kG},
      {"straight above", {0, 1, 0}, 20, kG},
      {"the launch point itself", {0, 0, 0}, 20, kG},
      {"no gravity", {0, 0, 1}, 20, 0},
      {"gravity upwards", {0, 0, 1}, 20, 9.81f},
  };
  for (const Case& c : zero) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Projectile::VelocityByAngle(origin, c.target, c.angle, c.gravity), Vector3::Zero());
  }
  // An angle at or beyond straight up, and a level throw at a target above, still give a throw.
  for (float angle : {90.0f, 120.0f, 0.0f}) {
    SCOPED_TRACE(angle);
    EXPECT_TRUE(Finite(Projectile::VelocityByAngle(origin, {0, 0.2f, 1}, angle, kG)));
  }
  // Dropped with no velocity onto a target straight below: it falls there.
  EXPECT_NEAR(Projectile::TimeToReach(origin, Vector3::Zero(), {0, -4.905f, 0}, kG), 1.0f, 1e-4f);
  EXPECT_EQ(Projectile::TimeToReach(origin, Vector3::Zero(), {0, 1, 0}, kG), 0.0f);
}

TEST(SmoothDamp2DTest, MovesEachAxisAsTheScalarSpringAndNeverPassesTheTarget) {
  // Along one axis it is the scalar spring.
  Vector2 value, velocity;
  float scalar = 0, scalarVelocity = 0;
  for (int frame = 0; frame < 30; ++frame) {
    value = Vector2::SmoothDamp(value, {2, 0}, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
    scalar = Mathf::SmoothDamp(scalar, 2, scalarVelocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
    EXPECT_NEAR(value.x, scalar, 1e-5f);
    EXPECT_EQ(value.y, 0.0f);
  }
  // Towards a diagonal target it keeps the line and settles without passing it.
  value = velocity = Vector2::Zero();
  for (int frame = 0; frame < 300; ++frame) {
    value = Vector2::SmoothDamp(value, {3, -4}, velocity, 0.1f, Mathf::Infinity, 1.0f / 60.0f);
    EXPECT_LE(value.Magnitude(), 5.0f + 1e-5f);
    EXPECT_NEAR(value.x * -4 - value.y * 3, 0.0f, 1e-4f);
  }
  EXPECT_TRUE(Vector2::Approximately(value, {3, -4}));
  // The speed limit is on the length, so the direction is kept; a zero step changes nothing.
  value = velocity = Vector2::Zero();
  value = Vector2::SmoothDamp(value, {300, 400}, velocity, 0.1f, 1.0f, 1.0f / 60.0f);
  EXPECT_LT(value.Magnitude(), 0.1f);
  EXPECT_NEAR(value.x * 4 - value.y * 3, 0.0f, 1e-5f);
  velocity = {1, 1};
  EXPECT_EQ(Vector2::SmoothDamp({1, 2}, {5, 5}, velocity, 0.1f, Mathf::Infinity, 0.0f), Vector2(1, 2));
}

}  // namespace
}  // namespace engine
