// The arc preview: n points along the throw, from the launch point to the target, on the
// parabola; the line's points and their range check.
#include "engine/render/TrajectoryPreview.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/math/Projectile.h"

namespace engine {
namespace {

constexpr float kG = -9.81f;

TEST(TrajectoryPreviewTest, LaysItsPointsAlongTheThrowFromOriginToTarget) {
  Engine e;
  auto* line = e.ActiveScene().CreateGameObject("Trajectory")->AddComponent<TrajectoryPreview>();
  const Vector3 origin{0, 0.3f, -0.2f}, target{0.05f, 0, 0.25f};
  const Vector3 v = Projectile::VelocityByAngle(origin, target, 20, kG);
  line->Render(origin, v, target, 16, kG);
  ASSERT_EQ(line->positionCount(), 16);
  EXPECT_EQ(line->GetPosition(0), origin);
  EXPECT_LT(Vector3::Distance(line->GetPosition(15), target), 1e-4f);
  const float flight = Projectile::TimeToReach(origin, v, target, kG);
  for (int i = 0; i < 16; ++i) {
    const Vector3 expected = Projectile::PositionAt(origin, v, kG, flight * static_cast<float>(i) / 15.0f);
    EXPECT_LT(Vector3::Distance(line->GetPosition(i), expected), 1e-5f) << i;
  }
  // Thrown upwards at 20 degrees: the arc rises above the launch point before it falls.
  EXPECT_GT(line->GetPosition(3).y, origin.y);

  line->Render(origin, v, target, 0, kG);
  EXPECT_EQ(line->positionCount(), 0);
  EXPECT_THROW(line->GetPosition(0), ArgumentOutOfRangeError);
  line->SetPositionCount(2);
  line->SetPosition(1, target);
  EXPECT_EQ(line->GetPosition(1), target);
  EXPECT_THROW(line->SetPosition(2, target), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace engine
