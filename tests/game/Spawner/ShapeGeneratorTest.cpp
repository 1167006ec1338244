/*
 * Checks the points and directions that ShapeGenerator draws for its seven shapes, and the edge
 * cases where a radius, height or thickness is zero. A table gives every shape its settings, an
 * inside test and a replay of its random draws; two tests walk that table with a generator under a
 * moved, turned and scaled parent. The edge tests use a generator without a parent and compare its
 * results with plain numbers. Random is shared state: where the exact draws matter, a test seeds
 * it, lets the generator draw, then seeds it again to repeat the same sequence by hand.
 */
#include "Spawner/ShapeGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/math/MathTestUtil.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

namespace {

using engine::Quaternion;
using engine::Random;
using engine::Vector2;
using engine::Vector3;
using engine::testutil::Near;

constexpr float kTwoPi = 6.2831855f;
constexpr float kEps = 1e-4f;

float Horizontal(const Vector3& p) { return std::sqrt(p.x * p.x + p.z * p.z); }

class ShapeGeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A parent and a child, both moved, turned and scaled: the shape follows the full chain.
    engine::GameObject* parent = engine.ActiveScene().CreateGameObject("Spawner");
    parent->transform()->SetPosition({2, -1, 3});
    parent->transform()->SetEulerAngles({0, 30, 0});
    // An equal scale on the three axes keeps the turned child free of shear. With the child's own
    // scale the local axes are stretched by 2, 1 and 3 in all.
    parent->transform()->SetLocalScale({2, 2, 2});
    engine::GameObject* go = engine.ActiveScene().CreateGameObject("Shape", parent->transform());
    go->transform()->SetLocalPosition({0.5f, 1, 0});
    go->transform()->SetLocalEulerAngles({20, -45, 10});
    go->transform()->SetLocalScale({1, 0.5f, 1.5f});
    gen = go->AddComponent<ShapeGenerator>();
  }

  // The generator's world result taken back into the object's local space.
  ShapePointAndDirection Local(const ShapePointAndDirection& world) const {
    // The two halves are undone differently: the point loses position, rotation and scale, the
    // direction just the rotation. The full inverse would divide the direction by the scale and
    // change its length.
    return {gen->transform()->InverseTransformPoint(world.position),
            Quaternion::Inverse(gen->transform()->rotation()) * world.direction};
  }

  engine::Engine engine;
  ShapeGenerator* gen = nullptr;
};

// For each shape: its settings, a test that a local point and direction belong to it, and a
// replay of the draws in the listed order giving the expected local point and direction.
struct ShapeCase {
  const char* name;
  ShapeType type;
  std::function<void(ShapeGenerator&)> configure;
  std::function<void(const ShapeGenerator&, const ShapePointAndDirection&)> checkInside;
  // Must call Random as often and in the same order as the generator. It does not seed; the caller
  // does that just before.
  std::function<ShapePointAndDirection(const ShapeGenerator&)> replay;
};

// Gives zero for a length of 1e-5 or less, where a division would blow up rounding noise or
// produce NaN. A replayed point in the centre thus has no direction.
Vector3 NormalizedOrZero(const Vector3& v) { return v.Magnitude() > 1e-5f ? v / v.Magnitude() : Vector3::Zero(); }

// The direction points from the centre to the point. Points taken back through a scaled
// transform carry a small absolute error, so the check loosens for points near the centre.
void ExpectPointsAway(const ShapePointAndDirection& r) {
  const float d = r.position.Magnitude();
  // Closer than this, rounding dominates the direction, so it goes unchecked. At d = 0.01 the
  // limit below is 1e-4 + 1e-3 = 0.0011, at d = 1 it is 0.00011.
  if (d < 1e-3f) return;
  EXPECT_TRUE(Near(r.direction, r.position / d, 1e-4f + 1e-5f / d));
}

const ShapeCase kShapes[] = {
    {"sphere", ShapeType::Sphere, [](ShapeGenerator& g) { g.sphereParams.radius = 3.0f; },
     [](const ShapeGenerator& g, const ShapePointAndDirection& r) {
       EXPECT_LE(r.position.Magnitude(), g.sphereParams.radius * 0.5f + kEps);
       ExpectPointsAway(r);
     },
     [](const ShapeGenerator& g) {
       // The sphere reaches half of its radius setting, so 3 gives points up to 1.5 away. The
       // distance is drawn evenly along the radius, not by volume, which makes the points denser
       // towards the centre.
       const Vector3 u = Random::onUnitSphere();
       const float s = Random::Range(0.0f, g.sphereParams.radius * 0.5f);
       return ShapePointAndDirection(u * s, NormalizedOrZero(u * s));
     }},
    {"box", ShapeType::Box, [](ShapeGenerator& g) { g.boxParams.size = {1, 4, 0.5f}; },
     [](const ShapeGenerator& g, const ShapePointAndDirection& r) {
       EXPECT_LE(std::fabs(r.position.x), g.boxParams.size.x * 0.5f + kEps);
       EXPECT_LE(std::fabs(r.position.y), g.boxParams.size.y * 0.5f + kEps);
       EXPECT_LE(std::fabs(r.position.z), g.boxParams.size.z * 0.5f + kEps);
       EXPECT_TRUE(Near(r.direction, Vector3::Up(), kEps));
     },
     [](const ShapeGenerator& g) {
       const Vector3 s = g.boxParams.size;
       // Drawn over the whole size to both sides and halved afterwards: the y size 4 gives a draw
       // in -4..4 and a coordinate in -2..2. Separate statements fix the order x, y, z.
       const float a = Random::Range(-s.x, s.x);
       const float b = Random::Range(-s.y, s.y);
       const float c = Random::Range(-s.z, s.z);
       return ShapePointAndDirection({a * 0.5f, b * 0.5f, c * 0.5f}, Vector3::Up());
     }},
    {"cone", ShapeType::Cone,
     [](ShapeGenerator& g) {
       g.coneParams = {0.5f, 1.0f, 1.5f, 2.5f, 2.0f};
     },
     [](const ShapeGenerator& g, const ShapePointAndDirection& r) {
       const ConeShapeParams& c = g.coneParams;
       ASSERT_GE(r.position.y, -kEps);
       ASSERT_LE(r.position.y, c.height + kEps);
       // Fraction of the way up, used to blend the bottom limits into the top ones. With the
       // settings above, y = 1 gives f = 0.5 and a radius from 1.0 to 1.75.
       const float f = r.position.y / c.height;
       EXPECT_GE(Horizontal(r.position), c.bottom_radius_min * (1 - f) + c.top_radius_min * f - kEps);
       EXPECT_LE(Horizontal(r.position), c.bottom_radius_max * (1 - f) + c.top_radius_max * f + kEps);
       // Along the side line through the point, upwards.
       EXPECT_NEAR(r.direction.Magnitude(), 1.0f, kEps);
       EXPECT_GT(r.direction.y, 0.0f);
       // This cross product is zero when the horizontal part of the direction is parallel to the
       // radius, so the side line does not twist round the axis.
       EXPECT_NEAR(r.position.x * r.direction.z - r.position.z * r.direction.x, 0.0f, kEps);
     },
     [](const ShapeGenerator& g) {
       const ConeShapeParams& c = g.coneParams;
       const float theta = Random::Range(0.0f, kTwoPi);
       // One t serves both rings, so a side line joins matching places in the two ranges and stays
       // inside the wall. With t = 0.5 it runs from radius 0.75 to 2.0 and passes 1.375 at half
       // height.
       const float t = Random::Range(0.0f, 1.0f);
       const float h = Random::Range(0.0f, c.height);
       const float rb = c.bottom_radius_min + (c.bottom_radius_max - c.bottom_radius_min) * t;
       const float rt = c.top_radius_min + (c.top_radius_max - c.top_radius_min) * t;
       const Vector3 b(std::cos(theta) * rb, 0, std::sin(theta) * rb);
       const Vector3 top(std::cos(theta) * rt, c.height, std::sin(theta) * rt);
       const float f = h / c.height;
       return ShapePointAndDirection(b * (1 - f) + top * f, NormalizedOrZero(top - b));
     }},
    {"cylinder", ShapeType::Cylinder, [](ShapeGenerator& g) { g.cylinderParams = {0.7f, 3.0f}; },
     [](const ShapeGenerator& g, const ShapePointAndDirection& r) {
       EXPECT_LE(Horizontal(r.position), g.cylinderParams.radius + kEps);
       EXPECT_GE(r.position.y, -kEps);
       EXPECT_LE(r.position.y, g.cylinderParams.height + kEps);
       EXPECT_TRUE(Near(r.direction, Vector3::Up(), kEps));
     },
     [](const ShapeGenerator& g) {
       const Vector2 c = Random::insideUnitCircle();
       const float h = Random::Range(0.0f, g.cylinderParams.height);
       return ShapePointAndDirection({g.cylinderParams.radius * c.x, h, g.cylinderParams.radius * c.y}, Vector3::Up());
     }},
    {"plane", ShapeType::Plane, [](ShapeGenerator& g) { g.planeParams = {4.0f, 1.0f}; },
     [](const ShapeGenerator& g, const ShapePointAndDirection& r) {
       EXPECT_LE(std::fabs(r.position.x), g.planeParams.width * 0.5f + kEps);
       EXPECT_LE(std::fabs(r.position.z), g.planeParams.height * 0.5f + kEps);
       EXPECT_NEAR(r.position.y, 0.0f, kEps);
       EXPECT_TRUE(Near(r.direction, Vector3::Up(), kEps));
     },
     [](const ShapeGenerator& g) {
       const float x = Random::Range(-g.planeParams.width * 0.5f, g.planeParams.width * 0.5f);
       const float z = Random::Range(-g.planeParams.height * 0.5f, g.planeParams.height * 0.5f);
       return ShapePointAndDirection({x, 0, z}, Vector3::Up());
     }},
    {"hemisphere", ShapeType::Hemisphere, [](ShapeGenerator& g) { g.hemisphereParams.radius = 1.5f; },
     [](const ShapeGenerator& g, const ShapePointAndDirection& r) {
       EXPECT_LE(r.position.Magnitude(), g.hemisphereParams.radius + kEps);
       EXPECT_GE(r.position.y, -kEps);
       ExpectPointsAway(r);
     },
     [](const ShapeGenerator& g) {
       // The point is already inside the unit ball and is then shrunk by a second draw, so points
       // gather near the centre. The absolute y folds the lower half up without a further draw and
       // leaves x and z alone.
       const Vector3 p = Random::insideUnitSphere();
       const float s = Random::Range(0.0f, g.hemisphereParams.radius);
       const Vector3 v = p * s;
       const Vector3 point(v.x, std::fabs(v.y), v.z);
       return ShapePointAndDirection(point, NormalizedOrZero(point));
     }},
    {"circle", ShapeType::Circle, [](ShapeGenerator& g) { g.circleParams = {2.0f, 0.5f}; },
     [](const ShapeGenerator& g, const ShapePointAndDirection& r) {
       EXPECT_NEAR(r.position.y, 0.0f, kEps);
       EXPECT_GE(Horizontal(r.position), g.circleParams.radius - g.circleParams.thickness * 0.5f - kEps);
       EXPECT_LE(Horizontal(r.position), g.circleParams.radius + g.circleParams.thickness * 0.5f + kEps);
       ExpectPointsAway(r);
     },
     [](const ShapeGenerator& g) {
       const float theta = Random::Range(0.0f, kTwoPi);
       const float half = g.circleParams.thickness * 0.5f;
       const float r = Random::Range(g.circleParams.radius - half, g.circleParams.radius + half);
       const Vector3 p(std::cos(theta) * r, 0, std::sin(theta) * r);
       return ShapePointAndDirection(p, NormalizedOrZero(p));
     }},
};

TEST_F(ShapeGeneratorTest, PointsFallInsideEachShapeInTheObjectsSpace) {
  Random::InitState(1234);
  for (const ShapeCase& c : kShapes) {
    SCOPED_TRACE(c.name);
    gen->shapeType = c.type;
    c.configure(*gen);
    for (int i = 0; i < 400; ++i) {
      const ShapePointAndDirection world = gen->GeneratePositionAndDirection();
      // Turned by the rotation only: a unit direction stays a unit direction despite the scale.
      const float len = world.direction.Magnitude();
      EXPECT_TRUE(std::fabs(len - 1.0f) < kEps || len == 0.0f) << len;
      c.checkInside(*gen, Local(world));
      // Ends after the first bad point, so one wrong formula does not report hundreds of times. It
      // also stops the test when an ASSERT failed in checkInside, since that leaves just the
      // lambda.
      if (HasFailure()) return;
    }
  }
}

TEST_F(ShapeGeneratorTest, DrawsHappenInTheListedOrder) {
  for (const ShapeCase& c : kShapes) {
    SCOPED_TRACE(c.name);
    gen->shapeType = c.type;
    c.configure(*gen);
    for (std::uint32_t seed : {1u, 77u, 90210u}) {
      Random::InitState(seed);
      const ShapePointAndDirection world = gen->GeneratePositionAndDirection();
      // Marks where the generator left the random sequence. The replay from the same seed must
      // reach the same next value; an extra or missing draw would shift it even if the point
      // happened to match.
      const float nextAfterGenerator = Random::value();

      Random::InitState(seed);
      const ShapePointAndDirection expected = c.replay(*gen);
      EXPECT_EQ(Random::value(), nextAfterGenerator) << "a different number of draws";
      EXPECT_TRUE(Near(world.position, gen->transform()->TransformPoint(expected.position), 1e-5f));
      EXPECT_TRUE(Near(world.direction, gen->transform()->rotation() * expected.direction, 1e-5f));
    }
  }
}

// The fallback is the local point and direction (1, 1, 1), still taken through the transform. The
// direction is not normalised, so its length is the square root of 3, about 1.732.
TEST_F(ShapeGeneratorTest, OutOfRangeShapeGivesOneOneOneAndDrawsNothing) {
  gen->shapeType = static_cast<ShapeType>(7);
  Random::InitState(5);
  const ShapePointAndDirection r = gen->GeneratePositionAndDirection();
  const float next = Random::value();
  Random::InitState(5);
  EXPECT_EQ(Random::value(), next);
  EXPECT_TRUE(Near(r.position, gen->transform()->TransformPoint(Vector3::One()), 1e-5f));
  EXPECT_TRUE(Near(r.direction, gen->transform()->rotation() * Vector3::One(), 1e-5f));
  EXPECT_NEAR(r.direction.Magnitude(), std::sqrt(3.0f), 1e-5f);
}

// Without a parent, and at the origin until a test moves it, the object's local space equals world
// space, so results are compared directly.
class ShapeEdgeTest : public ::testing::Test {
 protected:
  ShapeGenerator* MakeAtOrigin() {
    return engine.ActiveScene().CreateGameObject("Shape")->AddComponent<ShapeGenerator>();
  }
  engine::Engine engine;
};

TEST_F(ShapeEdgeTest, DefaultsAsCreated) {
  const ShapeGenerator* g = MakeAtOrigin();
  EXPECT_EQ(g->shapeType, ShapeType::Sphere);
  EXPECT_EQ(g->sphereParams.radius, 1.0f);
  EXPECT_EQ(g->boxParams.size, Vector3::One());
  EXPECT_EQ(g->coneParams.bottom_radius_min, 0.8f);
  EXPECT_EQ(g->coneParams.top_radius_max, 1.0f);
  EXPECT_EQ(g->coneParams.height, 1.0f);
  EXPECT_EQ(g->circleParams.thickness, 1.0f);
  EXPECT_EQ(g->planeParams.height, 1.0f);
}

TEST_F(ShapeEdgeTest, SphereOfRadiusTwoStaysWithinOne) {
  ShapeGenerator* g = MakeAtOrigin();
  g->sphereParams.radius = 2.0f;
  Random::InitState(9);
  float farthest = 0.0f;
  for (int i = 0; i < 500; ++i) {
    const ShapePointAndDirection r = g->GeneratePositionAndDirection();
    farthest = std::max(farthest, r.position.Magnitude());
    EXPECT_TRUE(Near(r.direction, r.position.Normalized(), 1e-5f));
  }
  EXPECT_LE(farthest, 1.0f);
  // The distance is drawn evenly from 0 to 1, so 500 draws that all stay below 0.95 are
  // practically impossible; this rules out a shape that is too small.
  EXPECT_GT(farthest, 0.95f);
}

TEST_F(ShapeEdgeTest, ZeroRadiusGivesThePositionAndNoDirection) {
  ShapeGenerator* g = MakeAtOrigin();
  g->transform()->SetPosition({3, 4, 5});
  // Both shapes multiply by their own radius, so zero collapses them to the object's position
  // whatever is drawn, and no seed is needed.
  g->sphereParams.radius = 0.0f;
  g->hemisphereParams.radius = 0.0f;
  for (ShapeType type : {ShapeType::Sphere, ShapeType::Hemisphere}) {
    g->shapeType = type;
    const ShapePointAndDirection r = g->GeneratePositionAndDirection();
    EXPECT_TRUE(Near(r.position, {3, 4, 5}, 1e-6f));
    EXPECT_EQ(r.direction, Vector3::Zero());
  }
}

TEST_F(ShapeEdgeTest, HemisphereMirrorsTheLowerHalfUp) {
  ShapeGenerator* g = MakeAtOrigin();
  g->shapeType = ShapeType::Hemisphere;
  int mirrored = 0;
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    Random::InitState(seed);
    // Repeats the generator's two draws for the default radius of 1; seeding again below gives the
    // generator the same numbers. raw keeps the sign that the generator folds away.
    const Vector3 p = Random::insideUnitSphere();
    const float s = Random::Range(0.0f, 1.0f);
    const Vector3 raw = p * s;
    Random::InitState(seed);
    const ShapePointAndDirection r = g->GeneratePositionAndDirection();
    EXPECT_GE(r.position.y, 0.0f);
    EXPECT_FLOAT_EQ(r.position.y, std::fabs(raw.y));
    EXPECT_FLOAT_EQ(r.position.x, raw.x);
    if (raw.y < 0.0f) ++mirrored;
  }
  EXPECT_GT(mirrored, 50);
}

TEST_F(ShapeEdgeTest, ConeWithFixedRadiiLiesOnItsSide) {
  ShapeGenerator* g = MakeAtOrigin();
  g->shapeType = ShapeType::Cone;
  g->coneParams = {0.5f, 0.5f, 1.5f, 1.5f, 2.0f};
  Random::InitState(3);
  for (int i = 0; i < 200; ++i) {
    const ShapePointAndDirection r = g->GeneratePositionAndDirection();
    // Over a height of 2 the radius grows from 0.5 to 1.5, so a point at y = 1 must lie at radius
    // 1.0.
    const float f = r.position.y / 2.0f;
    EXPECT_NEAR(Horizontal(r.position), 0.5f + f, 1e-5f);
    // Side line from (0.5, 0) to (1.5, 2): direction (1, 2) / sqrt 5 in the point's vertical plane.
    EXPECT_NEAR(r.direction.y, 2.0f / std::sqrt(5.0f), 1e-5f);
  }
  g->coneParams = {1.0f, 1.0f, 1.0f, 1.0f, 2.0f};  // a cylinder's side: straight up
  EXPECT_TRUE(Near(g->GeneratePositionAndDirection().direction, Vector3::Up(), 1e-6f));
}

// With height 0 the fraction h / height would be 0 / 0, a NaN that spreads to the whole point.
// Taking the fraction as 0 instead leaves the point on the bottom ring.
TEST_F(ShapeEdgeTest, FlatConePlacesItsPointOnTheBottomRing) {
  ShapeGenerator* g = MakeAtOrigin();
  g->shapeType = ShapeType::Cone;
  g->coneParams = {0.5f, 1.0f, 2.0f, 3.0f, 0.0f};
  Random::InitState(11);
  for (int i = 0; i < 200; ++i) {
    const ShapePointAndDirection r = g->GeneratePositionAndDirection();
    ASSERT_TRUE(std::isfinite(r.position.x) && std::isfinite(r.position.y) && std::isfinite(r.position.z));
    EXPECT_EQ(r.position.y, 0.0f);
    EXPECT_GE(Horizontal(r.position), 0.5f - 1e-5f);
    EXPECT_LE(Horizontal(r.position), 1.0f + 1e-5f);
    // From the bottom ring out to the (wider) top ring, in the plane.
    EXPECT_NEAR(r.direction.Magnitude(), 1.0f, 1e-5f);
    EXPECT_EQ(r.direction.y, 0.0f);
    // For a draw t the rings lie 1.5 + 0.5 t apart, which is positive over the whole range, so the
    // direction leads outwards.
    EXPECT_GT(Vector3::Dot(r.direction, r.position), 0.0f);
  }
  g->coneParams = {1.0f, 1.0f, 1.0f, 1.0f, 0.0f};  // rings on top of each other: no direction
  const ShapePointAndDirection flat = g->GeneratePositionAndDirection();
  EXPECT_NEAR(Horizontal(flat.position), 1.0f, 1e-5f);
  EXPECT_EQ(flat.direction, Vector3::Zero());
}

TEST_F(ShapeEdgeTest, CircleOfNoThicknessIsTheRingItself) {
  ShapeGenerator* g = MakeAtOrigin();
  g->shapeType = ShapeType::Circle;
  g->circleParams = {2.0f, 0.0f};
  Random::InitState(4);
  for (int i = 0; i < 100; ++i) {
    const ShapePointAndDirection r = g->GeneratePositionAndDirection();
    EXPECT_NEAR(r.position.Magnitude(), 2.0f, 1e-5f);
    EXPECT_TRUE(Near(r.direction, r.position / 2.0f, 1e-5f));
  }
}

TEST_F(ShapeEdgeTest, ScalingMovesPointsButNotDirections) {
  ShapeGenerator* g = MakeAtOrigin();
  g->shapeType = ShapeType::Circle;
  g->circleParams = {1.0f, 0.0f};
  g->transform()->SetLocalScale({3, 3, 3});
  g->transform()->SetEulerAngles({90, 0, 0});  // the ring stands up; local up is world forward
  Random::InitState(8);
  const ShapePointAndDirection r = g->GeneratePositionAndDirection();
  EXPECT_NEAR(r.position.Magnitude(), 3.0f, 1e-5f);
  EXPECT_NEAR(r.direction.Magnitude(), 1.0f, 1e-5f);
  EXPECT_TRUE(Near(r.direction, r.position / 3.0f, 1e-5f));

  for (ShapeType type : {ShapeType::Box, ShapeType::Cylinder, ShapeType::Plane}) {
    g->shapeType = type;
    // The turn of 90 degrees about x takes (0, 1, 0) to (0, 0, 1). Default sizes and any draw will
    // do, since these three shapes give local up for every point.
    EXPECT_TRUE(Near(g->GeneratePositionAndDirection().direction, Vector3::Forward(), 1e-6f));
  }
}

}  // namespace
