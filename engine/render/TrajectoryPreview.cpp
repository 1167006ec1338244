/*
 * Samples a throw's path at equal time steps and hands the points to the line. A count of zero or
 * less passes on an empty list.
 */
#include "engine/render/TrajectoryPreview.h"

#include <vector>

#include "engine/math/Projectile.h"

namespace engine {

void TrajectoryPreview::Render(const Vector3& origin, const Vector3& velocity, const Vector3& target, int pointCount,
                               float gravityY) {
  std::vector<Vector3> points;
  if (pointCount > 0) {
    const float flight = Projectile::TimeToReach(origin, velocity, target, gravityY);
    points.reserve(static_cast<size_t>(pointCount));
    // Five points over a 2 second flight fall at 0, 0.5, 1, 1.5 and 2; a single point divides by 1
    // instead of 0 and sits at the origin.
    const float last = static_cast<float>(pointCount > 1 ? pointCount - 1 : 1);
    for (int i = 0; i < pointCount; ++i)
      points.push_back(Projectile::PositionAt(origin, velocity, gravityY, flight * static_cast<float>(i) / last));
  }
  SetPositions(std::move(points));
}

}  // namespace engine
