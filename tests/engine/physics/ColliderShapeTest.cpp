// The capsule, mesh and plane colliders: bodies come to rest where their shapes meet.
#include <gtest/gtest.h>

#include <string>

#include "PhysicsFixture.h"
#include "engine/core/Errors.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {
namespace {

using engine::Vector3;

enum class Ground { Plane, Mesh };

struct RestCase {
  const char* name;
  Ground ground;
  int direction;     // capsule axis; -1 for a sphere of radius 0.1
  Vector3 scale;
  float restHeight;  // of the body's centre above the ground at y = 0
};

// Each parameter set puts one body above one kind of ground and gives the height at which it must
// settle.
class ColliderRest : public PhysicsFixture, public ::testing::WithParamInterface<RestCase> {
 protected:
  void MakeGround(Ground ground) {
    engine::GameObject* go = engine.ActiveScene().CreateGameObject("Ground");
    if (ground == Ground::Plane) {
      go->AddComponent<engine::PlaneCollider>();
    } else {
      // A 2 m square of two triangles facing up.
      go->AddComponent<engine::MeshCollider>()->SetMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, 2, 1, 0, 3, 2});
    }
  }
  // Builds a sphere or a capsule 0.1 in radius and 0.6 long, caps included. The scale sits on the
  // Transform, so the collider has to apply it to its own dimensions.
  engine::Rigidbody* Drop(const RestCase& c, const Vector3& at) {
    engine::GameObject* go = engine.ActiveScene().CreateGameObject("Body");
    go->transform()->SetPosition(at);
    go->transform()->SetLocalScale(c.scale);
    if (c.direction < 0) {
      go->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
    } else {
      auto* capsule = go->AddComponent<engine::CapsuleCollider>();
      capsule->SetRadius(0.1f);
      capsule->SetHeight(0.6f);
      capsule->SetDirection(c.direction);
    }
    return go->AddComponent<engine::Rigidbody>();
  }
};

TEST_P(ColliderRest, ABodyDroppedOnTheGroundRestsOnIt) {
  const RestCase& c = GetParam();
  MakeGround(c.ground);
  engine::Rigidbody* body = Drop(c, {0, 0.8f, 0});
  StepSeconds(3.0f);
  // The height is checked together with the speed below, so a body just passing through the right
  // height does not count as resting.
  EXPECT_NEAR(body->transform()->position().y, c.restHeight, 0.01f);
  EXPECT_LT(body->velocity().Magnitude(), 0.05f);
}

// A standing capsule rests at half its height, 0.3, and a lying one at its radius, 0.1. A y scale
// of 2 doubles whatever points up: the length when the axis is y (0.6), the radius when the axis
// is x (0.2).
INSTANTIATE_TEST_SUITE_P(
    Shapes, ColliderRest,
    ::testing::Values(RestCase{"StandingCapsuleOnPlane", Ground::Plane, 1, {1, 1, 1}, 0.3f},
                      RestCase{"LyingCapsuleOnPlane", Ground::Plane, 0, {1, 1, 1}, 0.1f},
                      RestCase{"StretchedCapsuleOnPlane", Ground::Plane, 1, {1, 2, 1}, 0.6f},
                      RestCase{"WideCapsuleOnPlane", Ground::Plane, 0, {1, 2, 1}, 0.2f},
                      RestCase{"SphereOnMesh", Ground::Mesh, -1, {1, 1, 1}, 0.1f},
                      RestCase{"LyingCapsuleOnMesh", Ground::Mesh, 2, {1, 1, 1}, 0.1f}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ColliderRest, TheMeshIsSolidOnlyWhereItsTrianglesAre) {
  MakeGround(Ground::Mesh);
  // At x = 1.5 the sphere is clear of the mesh, which ends at x = 1. One second of free fall is
  // about 4.9 m, well past the -1 m limit, whereas an endless plane would have held it.
  engine::Rigidbody* off = Drop(RestCase{"", Ground::Mesh, -1, {1, 1, 1}, 0}, {1.5f, 0.5f, 0});
  StepSeconds(1.0f);
  EXPECT_LT(off->transform()->position().y, -1.0f);
}

TEST(CapsuleCollider, DirectionOutsideTheAxesIsRefused) {
  engine::Engine e;
  auto* capsule = e.ActiveScene().CreateGameObject("C")->AddComponent<engine::CapsuleCollider>();
  EXPECT_THROW(capsule->SetDirection(3), engine::ArgumentOutOfRangeError);
  EXPECT_THROW(capsule->SetDirection(-1), engine::ArgumentOutOfRangeError);
  // 1 is the starting direction, and the refused calls must leave it as it was.
  EXPECT_EQ(capsule->direction(), 1);
}

}  // namespace
}  // namespace physics_test
