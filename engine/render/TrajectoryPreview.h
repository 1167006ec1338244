#pragma once
// TrajectoryPreview: a line that shows the arc of a throw. Render(origin, velocity, target, n,
// gravityY) lays n points along the path of a body thrown from origin with velocity under the
// vertical gravity gravityY, evenly in time from the throw to the moment it reaches the target
// (Projectile::TimeToReach), so the first point is origin and the last lies on the target when
// the velocity was made for it. It draws while it is enabled, as any renderer.
#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"

namespace engine {

class TrajectoryPreview : public LineRenderer {
 public:
  void Render(const Vector3& origin, const Vector3& velocity, const Vector3& target, int pointCount, float gravityY);
};

}  // namespace engine
