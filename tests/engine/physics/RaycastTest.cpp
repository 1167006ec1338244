// Physics::Raycast: the nearest hit on the mask's layers within the distance; the hit's transform
// is the rigid body's object, else the collider's.
#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <string>

#include "CoinGeometry.h"
#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {
namespace {

using engine::Physics;
using engine::RaycastHit;
using engine::Vector3;

constexpr float kInf = std::numeric_limits<float>::infinity();

// The ray starts at the origin and runs along +z, so distance is also the z of the expected hit
// point. It is not read when expected is empty.
struct RayCase {
  const char* what;
  int mask;
  float maxDistance;
  const char* expected;  // object name, or "" for no hit
  float distance;
};

// PhysicsFixture already brings the gtest Test base, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class RaycastMaskTest : public PhysicsFixture, public ::testing::WithParamInterface<RayCase> {};

// Along +z from the origin: a trigger (layer 9) from 1.0, a box (layer 8) from 1.5, a box
// (layer 0) from 3.5, and a box on the ignore-raycast layer (2) in front of them all at 0.5.
TEST_P(RaycastMaskTest, NearestHitOnTheMask) {
  const RayCase& c = GetParam();
  // MakeBox takes the centre and the full size, so a near face lies at centre z minus half the
  // depth: 0.75 - 0.25 = 0.5 here, and 4 - 0.5 = 3.5 for the last box.
  MakeBox("Hidden", {0, 0, 0.75f}, {1, 1, 0.5f}, 2);
  MakeBox("Trigger", {0, 0, 1.25f}, {1, 1, 0.5f}, 9)->SetIsTrigger(true);
  MakeBox("Near", {0, 0, 2}, {1, 1, 1}, 8);
  MakeBox("Far", {0, 0, 4}, {1, 1, 1}, 0);
  RaycastHit hit;
  const bool got = Physics::Raycast(engine::Ray({0, 0, 0}, {0, 0, 1}), hit, c.maxDistance, c.mask);
  // An ASSERT, because the checks below read the hit's collider, which means something only after
  // a hit was reported.
  ASSERT_EQ(got, std::string(c.expected) != "") << c.what;
  if (!got) return;
  EXPECT_EQ(hit.collider()->gameObject()->name(), c.expected) << c.what;
  EXPECT_NEAR(hit.distance(), c.distance, 1e-4f) << c.what;
  EXPECT_NEAR(hit.point().z, c.distance, 1e-4f);
  EXPECT_NEAR(hit.normal().z, -1, 1e-4f);
  EXPECT_EQ(hit.transform(), hit.collider()->transform()) << "no rigid body: the collider's own transform";
}

// Clearing bit 9 alone would leave the box on layer 2 in front at 0.5, so that mask clears both
// bits to reach the box at 1.5. The lengths 0.99 and 1.51 lie 0.01 short of and beyond a face,
// which pins down the distance limit from both sides.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastMaskTest,
    ::testing::Values(RayCase{"default mask skips layer 2, hits the trigger", Physics::DefaultRaycastLayers, kInf, "Trigger", 1.0f},
                      RayCase{"all layers", Physics::AllLayers, kInf, "Hidden", 0.5f},
                      RayCase{"without the trigger's layer", ~((1 << 9) | (1 << 2)), kInf, "Near", 1.5f},
                      RayCase{"only layer 0 passes the nearer ones", 1 << 0, kInf, "Far", 3.5f},
                      RayCase{"too short for the trigger", Physics::DefaultRaycastLayers, 0.99f, "", 0},
                      RayCase{"just reaches the near box", 1 << 8, 1.51f, "Near", 1.5f},
                      RayCase{"empty mask", 0, kInf, "", 0}),
    [](const auto& testInfo) { return "Case" + std::to_string(testInfo.index); });

TEST_F(PhysicsFixture, RaycastTransformIsTheRigidBodysObjectAndChildLayersAreTestedOnTheirOwn) {
  engine::GameObject* root = engine.ActiveScene().CreateGameObject("Body");
  root->transform()->SetPosition({0, 0, 2});
  auto* body = root->AddComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  // Offsets are local to the root at z = 2, so the spheres are centred at 1.5 and 2.5; with radius
  // 0.25 their near sides lie at 1.25 and 2.25.
  auto child = [&](const char* name, float z, int layer) {
    engine::GameObject* go = engine.ActiveScene().CreateGameObject(name, root->transform());
    go->SetLayer(layer);
    go->transform()->SetLocalPosition({0, 0, z});
    go->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
  };
  child("Front", -0.5f, 3);
  child("Back", 0.5f, 4);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider()->gameObject()->name(), "Front");
  EXPECT_NEAR(hit.distance(), 1.25f, 1e-4f);
  EXPECT_EQ(hit.rigidbody(), body);
  EXPECT_EQ(hit.transform(), root->transform());
  // The mask follows the distance in the argument list, so an unlimited distance is passed to get
  // to it. The ray still runs through the front sphere, from 1.25 to 1.75, before it reaches the
  // back one.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, kInf, 1 << 4));
  EXPECT_EQ(hit.collider()->gameObject()->name(), "Back") << "the front child's layer is off the mask";
  EXPECT_NEAR(hit.distance(), 2.25f, 1e-4f);
}

TEST_F(PhysicsFixture, RaycastSeesCollidersAddedMovedAndDisabledSinceTheLastStep) {
  MakeTable();
  engine::Rigidbody* coin = MakeCoin({0.1f, kCoinHeight / 2, 0});
  RaycastHit hit;
  // Before any step: a tap from above finds the coin, not the table under it.
  ASSERT_TRUE(Physics::Raycast({0.1f, 1, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.transform(), coin->transform());
  // The coin's centre is half its height above the table, so its top is at kCoinHeight, while a
  // hit on the table would give a lower y.
  EXPECT_NEAR(hit.point().y, kCoinHeight, 1e-5f);
  StepFixed(3);
  // No step follows this move or the disabling below, so each cast has to pick up the change by
  // itself.
  coin->transform()->SetPosition({-0.2f, kCoinHeight / 2, 0});
  ASSERT_TRUE(Physics::Raycast({-0.2f, 1, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.transform(), coin->transform()) << "moved by code";
  coin->GetComponent<engine::Collider>()->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast({-0.2f, 1, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider()->gameObject()->name(), "Table") << "a disabled collider is not hit";
}

// The origin is the centre of the first box, whose far face at z = 0.5 must not be reported
// either. The second box begins at 3 - 0.5 = 2.5.
TEST_F(PhysicsFixture, RayStartingInsideAShapeDoesNotHitIt) {
  MakeBox("Around", {0, 0, 0}, {1, 1, 1});
  MakeBox("Ahead", {0, 0, 3}, {1, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider()->gameObject()->name(), "Ahead");
  EXPECT_NEAR(hit.distance(), 2.5f, 1e-4f);
}

// A ray against one coin (centre 0.5 m up, no step taken): the hit lies on the coin's surface
// (its core disc's distance is the margin) and no point of the ray before it lies inside the
// coin; a ray passing just outside misses. The geometry is checked independently of the engine's.
struct CoinRayCase {
  const char* what;
  engine::Vector3 tilt;  // Euler angles of the coin, degrees
  Vector3 origin;        // from the coin's centre
  Vector3 direction;
  bool hits;
};

class CoinRayTest : public PhysicsFixture, public ::testing::WithParamInterface<CoinRayCase> {};

TEST_P(CoinRayTest, HitsTheSurfaceFirstOrMisses) {
  const CoinRayCase& c = GetParam();
  const Vector3 centre(0, 0.5f, 0);
  engine::Rigidbody* coin = MakeCoin(centre, engine::Quaternion::Euler(c.tilt));
  // Taken from the same transform the engine uses, with no step in between, so gravity has not
  // moved the coin away from the pose being checked.
  const CoinDisc disc = DiscOf(*coin->transform());
  RaycastHit hit;
  const bool found = Physics::Raycast(centre + c.origin, c.direction, hit);
  ASSERT_EQ(found, c.hits) << c.what;
  if (!c.hits) return;
  EXPECT_EQ(hit.transform(), coin->transform());
  EXPECT_NEAR(DistanceToCore(disc, hit.point()), disc.margin, 2e-5f) << "the hit lies on the surface";
  const Vector3 start = centre + c.origin;
  // The samples stop at 199/200 of the way, leaving out the hit point, which lies on the surface
  // itself. Over a ray of about 0.1 m they are some 0.5 mm apart, close enough to notice a hit
  // reported on the far side of the coin.
  for (int i = 0; i < 200; ++i) {
    const Vector3 p = Vector3::Lerp(start, hit.point(), static_cast<float>(i) / 200.0f);
    ASSERT_GT(DistanceToCore(disc, p), disc.margin - 1e-6f) << "a point before the hit lies inside, step " << i;
  }
  EXPECT_LT(Vector3::Dot(hit.normal(), c.direction), 0.0f) << "the normal faces the ray";
}

INSTANTIATE_TEST_SUITE_P(
    Poses, CoinRayTest,
    ::testing::Values(
        CoinRayCase{"flat, down onto the face", {0, 0, 0}, {0.003f, 0.1f, 0.002f}, {0, -1, 0}, true},
        CoinRayCase{"flat, down onto the rounded rim", {0, 0, 0}, {0.0122f, 0.1f, 0}, {0, -1, 0}, true},
        CoinRayCase{"flat, level into the rim's middle", {0, 0, 0}, {-0.1f, 0, 0.004f}, {1, 0, 0}, true},
        CoinRayCase{"flat, level just under the top", {0, 0, 0}, {0.004f, 0.0009f, -0.1f}, {0, 0, 1}, true},
        CoinRayCase{"tilted 60 degrees, down", {60, 0, 0}, {0.002f, 0.1f, 0.003f}, {0, -1, 0}, true},
        CoinRayCase{"on its edge, down onto the rim", {90, 0, 0}, {0.0005f, 0.1f, 0}, {0, -1, 0}, true},
        CoinRayCase{"tilted 20 degrees, slanted ray", {20, 35, 0}, {0.05f, 0.1f, 0.01f}, Vector3(-0.5f, -1, -0.1f).Normalized(), true},
        CoinRayCase{"flat, down just past the rim", {0, 0, 0}, {0.0127f, 0.1f, 0}, {0, -1, 0}, false},
        CoinRayCase{"flat, level just over the top", {0, 0, 0}, {-0.1f, 0.0011f, 0}, {1, 0, 0}, false},
        CoinRayCase{"flat, starting inside", {0, 0, 0}, {0, 0, 0}, {0, -1, 0}, false}),
    [](const auto& testCase) {
      // gtest accepts only letters, digits and underscores in a parameter name, and the names must
      // differ within the suite. "flat, down" becomes "flat__down", so two descriptions that
      // differ only in punctuation would clash.
      std::string name = testCase.param.what;
      // The cast to unsigned char is needed because isalnum is undefined for negative values other
      // than EOF, which a plain char can hold.
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

}  // namespace
}  // namespace physics_test
