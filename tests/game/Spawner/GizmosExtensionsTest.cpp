/*
 * Checks wire shapes by reading back the commands that Gizmos records and comparing them, mostly
 * in world space, with geometry worked out in the test. The arc tests come first and fix how many
 * lines an arc yields; the cylinder, capsule, cone and hemisphere tests then use those counts as
 * offsets into the list, so a change in step count or drawing order shifts their indices. Gizmos
 * is static state shared by the whole process, so it is reset around each test and before a new
 * drawing is counted. The second fixture draws the outlines of a moved and turned ShapeGenerator.
 */
#include "Spawner/GizmosExtensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Spawner/ShapeGenerator.h"
#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/math/MathTestUtil.h"
#include "engine/render/Gizmos.h"

namespace {

using engine::Color;
using engine::GizmoCommand;
using engine::GizmoShape;
using engine::Gizmos;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::testutil::Near;

class GizmosExtensionsTest : public ::testing::Test {
 protected:
  void SetUp() override { Gizmos::Reset(); }
  void TearDown() override { Gizmos::Reset(); }
};

// The arc point at angle a (degrees) in the local x-z plane.
Vector3 ArcPoint(float a, float r) {
  // Angle 0 lies on +z and grows towards +x, so 90 degrees with radius 2 gives (2, 0, 0).
  const float rad = a * engine::Mathf::Deg2Rad;
  return {std::sin(rad) * r, 0.0f, std::cos(rad) * r};
}

TEST_F(GizmosExtensionsTest, ArcSteps) {
  struct Case {
    float angle;
    int segments;
    int lines;
  };
  // The step is the angle divided by the segments, rounded, and at least one degree. The count is
  // the number of whole steps in the angle plus one: 360 / 40 gives 9, so 40 + 1 lines; 14 / 4
  // gives 4, so 3 + 1, and the arc ends at 12 degrees.
  const Case cases[] = {
      {360, 40, 41},  // 9-degree steps plus the first line of zero length
      {180, 20, 21},
      {10, 4, 6},     // 2.5 rounds to 2 (halves to even)
      {14, 4, 4},     // 3.5 rounds to 4: 0, 4, 8, 12
      {10, 40, 11},   // 0.25 would round to 0: one degree instead
      {20, 40, 21},   // 0.5 rounds to 0: one degree
      {30, 0, 31},    // no segments: one degree
      {0, 5, 1},
      {-90, 10, 0},   // a negative angle draws nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.angle) + " / " + std::to_string(c.segments));
    Gizmos::Reset();
    GizmosExtensions::DrawWireArc(Vector3::Zero(), 1.0f, c.angle, c.segments, Quaternion::Identity());
    EXPECT_EQ(static_cast<int>(Gizmos::Lines().size()), c.lines);
  }
}

TEST_F(GizmosExtensionsTest, ArcPointsUnderTheArcsMatrix) {
  const Vector3 centre{1, 2, 3};
  const Quaternion rot = Quaternion::Euler(10, 20, 30);
  const Matrix4x4 callers = Matrix4x4::Translate({50, 0, 0});
  // Shifted far away, so drawing under the caller's matrix or failing to put it back would be
  // plain to see.
  Gizmos::SetMatrix(callers);
  GizmosExtensions::DrawWireArc(centre, 2.0f, 360.0f, 40, rot);
  EXPECT_EQ(Gizmos::matrix(), callers);  // restored

  const auto lines = Gizmos::Lines();
  ASSERT_EQ(lines.size(), 41u);
  // The first line starts and ends at the arc's start, which is why the loop below begins at 1.
  EXPECT_EQ(lines[0].a, lines[0].b);
  EXPECT_TRUE(Near(lines[0].b, {0, 0, 2}));
  const Matrix4x4 expected = Matrix4x4::TRS(centre, rot, Vector3::One());
  for (size_t k = 1; k < lines.size(); ++k) {
    EXPECT_EQ(lines[k].matrix, expected);
    EXPECT_TRUE(Near(lines[k].a, lines[k - 1].b));
    EXPECT_TRUE(Near(lines[k].b, ArcPoint(9.0f * static_cast<float>(k), 2.0f), 1e-5f)) << k;
    EXPECT_TRUE(Near(lines[k].WorldB(), centre + rot * ArcPoint(9.0f * static_cast<float>(k), 2.0f), 1e-4f));
  }

  // About a centre of rotation: the matrix sits there and the points are offset.
  Gizmos::Reset();
  GizmosExtensions::DrawWireArc({0, 5, 0}, 1.0f, 90.0f, 1, Quaternion::Euler(90, 0, 0), {0, 0, 0});
  const auto turned = Gizmos::Lines();
  ASSERT_EQ(turned.size(), 2u);
  // (0, 5, 0) turned 90 degrees about x lands on (0, 0, 5); the arc's start (0, 0, 1) on (0, -1, 0).
  EXPECT_TRUE(Near(turned[0].WorldB(), {0, -1, 5}, 1e-5f));

  // The matrix form draws the same points under the matrix given.
  Gizmos::Reset();
  // 180 / 2 gives steps of 90 degrees, so the three lines end at 0, 90 and 180 degrees. The last
  // end is (0, 0, -1), doubled by the matrix.
  GizmosExtensions::DrawWireArc(Matrix4x4::Scale({2, 2, 2}), 1.0f, 180.0f, 2);
  const auto half = Gizmos::Lines();
  ASSERT_EQ(half.size(), 3u);
  EXPECT_TRUE(Near(half[2].WorldB(), {0, 0, -2}, 1e-5f));
}

TEST_F(GizmosExtensionsTest, CubeAndSphereTakeAZeroRotationAsNone) {
  // All four components are zero, which is no valid rotation. Both calls must treat it as the
  // identity.
  const Quaternion zero(0, 0, 0, 0);
  GizmosExtensions::DrawWireCube({1, 0, 0}, {2, 3, 4}, zero);
  GizmosExtensions::DrawWireSphere({0, 1, 0}, 0.5f, zero);
  const auto& all = Gizmos::Commands();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].shape, GizmoShape::WireCube);
  // The cube's size goes into the matrix and the cube itself is drawn with unit size, while the
  // sphere keeps a unit scale and carries its radius in the command.
  EXPECT_EQ(all[0].matrix, Matrix4x4::TRS({1, 0, 0}, Quaternion::Identity(), {2, 3, 4}));
  EXPECT_EQ(all[0].b, Vector3::One());
  EXPECT_EQ(all[1].matrix, Matrix4x4::TRS({0, 1, 0}, Quaternion::Identity(), Vector3::One()));
  EXPECT_EQ(all[1].radius, 0.5f);
  EXPECT_EQ(Gizmos::matrix(), Matrix4x4::Identity());
}

TEST_F(GizmosExtensionsTest, CylinderSidesAndEndCircles) {
  const Vector3 centre{0, 1, 0};
  const Quaternion rot = Quaternion::Euler(0, 0, 90);  // lies along -x
  GizmosExtensions::DrawWireCylinder(centre, 0.5f, 4.0f, rot);
  const auto lines = Gizmos::Lines();
  // Four side lines, then two circles of 20 steps each plus their zero-length first line.
  ASSERT_EQ(lines.size(), 4u + 21u + 21u);
  const Vector3 axis = rot * Vector3::Up();
  for (int i = 0; i < 4; ++i) {
    // The axis has unit length, so the dot product is the side's length along it and the cross
    // product gives the distance from it: height 4 and radius 0.5.
    EXPECT_NEAR(Vector3::Dot(lines[i].WorldB() - lines[i].WorldA(), axis), 4.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Cross(lines[i].WorldA() - centre, axis).Magnitude(), 0.5f, 1e-5f);
  }
  for (size_t i = 4; i < lines.size(); ++i) {
    // Indices 4 to 24 are the circle at the +axis end and 25 to 45 the one at the other end, each
    // half the height from the centre.
    const Vector3 end = centre + axis * (i < 25 ? 2.0f : -2.0f);
    EXPECT_NEAR((lines[i].WorldB() - end).Magnitude(), 0.5f, 1e-5f) << i;
    EXPECT_NEAR(Vector3::Dot(lines[i].WorldB() - end, axis), 0.0f, 1e-5f);
  }
}

TEST_F(GizmosExtensionsTest, CapsuleEndsBulgeAwayFromTheBody) {
  const Vector3 centre{2, 0, 0};
  const Quaternion rot = Quaternion::Euler(30, 0, 0);
  GizmosExtensions::DrawWireCapsule(centre, 0.5f, 3.0f, rot);
  const auto lines = Gizmos::Lines();
  ASSERT_EQ(lines.size(), 4u + 42u + 4u * 21u);
  const Vector3 up = rot * Vector3::Up();
  // The first 46 commands are the sides and the two rings; after them come two half circles for
  // the top cap and two for the bottom, 21 lines each.
  for (size_t i = 46; i < lines.size(); ++i) {
    const bool top = i < 46 + 42;
    // The height of 3 includes the caps, so a cap's centre is 1.5 - 0.5 = 1 from the middle.
    const Vector3 capCentre = centre + up * (top ? 1.0f : -1.0f);
    const Vector3 p = lines[i].WorldB();
    EXPECT_NEAR((p - capCentre).Magnitude(), 0.5f, 1e-5f) << i;
    // Each point must lie on the outer side of its cap's centre. The small negative limit allows
    // for rounding where the half circle starts and ends level with that centre.
    EXPECT_GE(Vector3::Dot(p - capCentre, top ? up : -up), -1e-5f) << i;
  }
  // The two half circles of a cap stand 90 degrees apart: their tops meet at the cap's pole.
  EXPECT_TRUE(Near(lines[46 + 10].WorldB(), centre + up * 1.5f, 1e-5f));
  EXPECT_TRUE(Near(lines[46 + 21 + 10].WorldB(), centre + up * 1.5f, 1e-5f));
  // Halfway to the pole the two arcs are about 0.5 apart, so the same arc drawn twice would fail
  // here.
  EXPECT_GT((lines[46 + 5].WorldB() - lines[46 + 21 + 5].WorldB()).Magnitude(), 0.1f);
}

TEST_F(GizmosExtensionsTest, ArrowHeadPointsBackAtItsAngle) {
  const Matrix4x4 callers = Matrix4x4::Translate({0, 0, 1});
  Gizmos::SetMatrix(callers);
  // The shaft is followed by two head lines of length 1 at 30 degrees, which should end near (0.5,
  // 0, 3.134) and (-0.5, 0, 3.134) in the caller's space.
  GizmosExtensions::DrawArrow({0, 0, 0}, {0, 0, 4}, 1.0f, 30.0f);
  const auto lines = Gizmos::Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].matrix, callers);  // drawn in the caller's matrix
  for (int i = 1; i < 3; ++i) {
    const Vector3 head = lines[i].b - lines[i].a;
    EXPECT_TRUE(Near(lines[i].a, {0, 0, 4}));
    EXPECT_NEAR(head.Magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(head, Vector3::Back()), 30.0f, 1e-3f);
    EXPECT_NEAR(head.y, 0.0f, 1e-5f);  // spread about the vertical axis
  }
  // Equal and opposite x values show that the two lines open to different sides; the angle check
  // alone would accept the same line twice.
  EXPECT_NEAR(lines[1].b.x, -lines[2].b.x, 1e-5f);
}

class ShapeOutlineTest : public GizmosExtensionsTest {
 protected:
  void SetUp() override {
    GizmosExtensionsTest::SetUp();
    go = engine.ActiveScene().CreateGameObject("Shape");
    go->transform()->SetPosition({1, 2, 3});
    // Turned about two axes, so the object's up differs from the world's and an outline that
    // ignores the rotation fails.
    go->transform()->SetEulerAngles({0, 40, 25});
    gen = go->AddComponent<ShapeGenerator>();
  }
  // Returns a copy of the commands, so an earlier outline stays valid after the next call resets
  // Gizmos. Each command is also checked for the green colour on the way.
  std::vector<GizmoCommand> Outline(ShapeType type) {
    Gizmos::Reset();
    gen->shapeType = type;
    gen->OnDrawGizmosSelected();
    for (const GizmoCommand& c : Gizmos::Commands()) EXPECT_EQ(c.color, Color(0, 1, 0, 1));
    return Gizmos::Commands();
  }
  Vector3 Pos() const { return go->transform()->position(); }
  Quaternion Rot() const { return go->transform()->rotation(); }

  engine::Engine engine;
  engine::GameObject* go = nullptr;
  ShapeGenerator* gen = nullptr;
};

TEST_F(ShapeOutlineTest, SphereBoxAndPlane) {
  gen->sphereParams.radius = 2.0f;
  auto sphere = Outline(ShapeType::Sphere);
  ASSERT_EQ(sphere.size(), 1u);
  EXPECT_EQ(sphere[0].shape, GizmoShape::WireSphere);
  EXPECT_EQ(sphere[0].radius, 2.0f);  // the full radius, though points stay within half
  EXPECT_TRUE(Near(sphere[0].matrix.GetPosition(), Pos()));

  gen->boxParams.size = {1, 2, 3};
  auto box = Outline(ShapeType::Box);
  ASSERT_EQ(box.size(), 1u);
  EXPECT_TRUE(Near(box[0].matrix.LossyScale(), {1, 2, 3}, 1e-5f));

  // Set only now, after the box check, so the box was measured at unit scale. The plane's 4 by 1
  // is multiplied by the x and z scale to 8 by 3, and its thickness stays zero whatever the y
  // scale is.
  go->transform()->SetLocalScale({2, 5, 3});
  gen->planeParams = {4, 1};
  auto plane = Outline(ShapeType::Plane);
  ASSERT_EQ(plane.size(), 1u);
  EXPECT_EQ(plane[0].shape, GizmoShape::WireCube);
  EXPECT_TRUE(Near(plane[0].matrix.LossyScale(), {8, 0, 3}, 1e-5f));

  // A value that matches no shape draws nothing.
  EXPECT_TRUE(Outline(static_cast<ShapeType>(9)).empty());
}

TEST_F(ShapeOutlineTest, ConeRingsAndSideLinesMeet) {
  // The first four values are the radii of the bottom inner, bottom outer, top inner and top outer
  // ring, and the last is the height, as the checks below use them.
  gen->coneParams = {0.5f, 1.0f, 1.0f, 2.0f, 3.0f};
  const auto cmds = Outline(ShapeType::Cone);
  ASSERT_EQ(cmds.size(), 4u * 21u + 8u);
  const Vector3 up = Rot() * Vector3::Up();
  const float radii[4] = {0.5f, 1.0f, 1.0f, 2.0f};
  for (int ring = 0; ring < 4; ++ring) {
    // Rings 0 and 1 lie at the object's position and rings 2 and 3 are 3 units up its turned axis.
    // Each ring takes 21 commands, so ring 2 starts at index 42.
    const Vector3 c = Pos() + up * (ring < 2 ? 0.0f : 3.0f);
    for (int k = 0; k < 21; ++k) {
      EXPECT_NEAR((cmds[ring * 21 + k].WorldB() - c).Magnitude(), radii[ring], 1e-4f);
    }
  }
  // Each side line starts on a bottom ring and ends on the matching top ring.
  auto onRing = [&](const Vector3& p, float height, float r) {
    // The distance alone would also accept points on a sphere, so the offset must have no part
    // along the axis either.
    const Vector3 d = p - (Pos() + up * height);
    return std::fabs(d.Magnitude() - r) < 1e-4f && std::fabs(Vector3::Dot(d, up)) < 1e-4f;
  };
  for (int i = 0; i < 8; ++i) {
    const GizmoCommand& line = cmds[84 + i];
    // The side lines alternate, inner then outer, in four pairs after the 84 ring lines.
    const bool inner = i % 2 == 0;
    EXPECT_TRUE(onRing(line.WorldA(), 0.0f, inner ? 0.5f : 1.0f)) << i;
    EXPECT_TRUE(onRing(line.WorldB(), 3.0f, inner ? 1.0f : 2.0f)) << i;
  }
}

TEST_F(ShapeOutlineTest, CylinderHemisphereAndCircle) {
  gen->cylinderParams = {0.5f, 2.0f};
  const auto cyl = Outline(ShapeType::Cylinder);
  ASSERT_EQ(cyl.size(), 46u);
  // Centred half the height above the object's position along the world up axis, turned with
  // the object: each side line's middle lies a radius from that centre, along the turned axis.
  const Vector3 centre = Pos() + Vector3::Up() * 1.0f;
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(((cyl[i].WorldA() + cyl[i].WorldB()) * 0.5f - centre).Magnitude(), 0.5f, 1e-4f);
    EXPECT_TRUE(Near(cyl[i].WorldB() - cyl[i].WorldA(), Rot() * Vector3(0, 2, 0), 1e-4f));
  }

  gen->hemisphereParams.radius = 1.5f;
  const auto hemi = Outline(ShapeType::Hemisphere);
  // A full circle of 41 lines at the base, then two half circles of 21 lines that form the dome.
  ASSERT_EQ(hemi.size(), 41u + 21u + 21u);
  for (size_t i = 41; i < hemi.size(); ++i) {
    // Undoing the object's rotation puts the dome's axis back on y, so the sign of y tells the
    // upper half from the lower.
    const Vector3 local = Quaternion::Inverse(Rot()) * (hemi[i].WorldB() - Pos());
    EXPECT_NEAR(local.Magnitude(), 1.5f, 1e-4f);
    EXPECT_GE(local.y, -1e-4f) << i;  // the upper half only
  }

  gen->circleParams = {2.0f, 1.0f};
  const auto ring = Outline(ShapeType::Circle);
  ASSERT_EQ(ring.size(), 82u);
  // The two rings lie half the second value inside and outside the first: 2 - 0.5 = 1.5 and 2 +
  // 0.5 = 2.5. Each takes 41 lines, so the outer one starts at index 41.
  EXPECT_NEAR((ring[5].WorldB() - Pos()).Magnitude(), 1.5f, 1e-4f);
  EXPECT_NEAR((ring[41 + 5].WorldB() - Pos()).Magnitude(), 2.5f, 1e-4f);
}

}  // namespace
