// The rounded-disc contact generator's edge search: the closest points of two discs found from
// their rims agree with a dense brute-force search, for random placements.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/physics/DiscCollisionAlgorithm.h"

namespace physics_test {
namespace {

using Disc = engine::DiscCollisionAlgorithm::Disc;
using engine::DiscCollisionAlgorithm;

// Minimum over a dense polar grid of a's disc of the exact distance to disc b.
btScalar BruteDistance(const Disc& a, const Disc& b) {
  btVector3 u, v;
  btPlaneSpace1(a.n, u, v);
  btScalar best = BT_LARGE_FLOAT;
  for (int i = 0; i <= 40; ++i)
    for (int j = 0; j < 720; ++j) {
      const btScalar r = a.R * btScalar(i) / 40;
      const btScalar t = SIMD_2_PI * btScalar(j) / 720;
      best = std::min(best, btSqrt(DiscCollisionAlgorithm::DistanceToDisc2(b, a.c + (u * btCos(t) + v * btSin(t)) * r)));
    }
  return best;
}

TEST(DiscContact, RimSearchFindsTheClosestPointsOfTwoTiltedDiscs) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> uni(-1, 1);
  int compared = 0;
  for (int trial = 0; trial < 300; ++trial) {
    btMatrix3x3 ma, mb;
    ma.setRotation(btQuaternion(btVector3(uni(rng), uni(rng), uni(rng)).normalized(), uni(rng) * 3.14f));
    mb.setRotation(btQuaternion(btVector3(uni(rng), uni(rng), uni(rng)).normalized(), uni(rng) * 3.14f));
    // Coin cores in Bullet units (1.15 across the core, 0.1 margin).
    const Disc a{btVector3(0, 0, 0), ma.getColumn(1), 1.15f, 0.1f};
    const Disc b{btVector3(uni(rng), uni(rng), uni(rng)) * 2.5f, mb.getColumn(1), 1.15f, 0.1f};
    const btScalar brute = BruteDistance(a, b);
    if (brute < 1e-3f || std::fabs(a.n.dot(b.n)) > 0.96f) continue;  // crossing, or a face contact
    btVector3 pa, qb, pb, qa;
    const btScalar d = btSqrt(std::min(DiscCollisionAlgorithm::RimToDisc(a, ma, b, pa, qb),
                                       DiscCollisionAlgorithm::RimToDisc(b, mb, a, pb, qa)));
    // The grid overestimates by up to about 0.003; the rim search may not be worse than that.
    EXPECT_NEAR(d, brute, 0.004f) << "trial " << trial;
    EXPECT_LE(d, brute + 1e-4f) << "trial " << trial;
    ++compared;
  }
  EXPECT_GT(compared, 150);
}

}  // namespace
}  // namespace physics_test
