/*
 * Pins down the edge rules of Rect, Bounds and Ray, which differ from type to type. Rect leaves
 * out its max edges and needs shared area to overlap, while Bounds includes its surface and counts
 * touching faces as an intersection. The ray test feeds the reported distance back through
 * Ray::GetPoint, so both must measure along the same unit direction.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "tests/engine/math/MathTestUtil.h"

namespace engine {
namespace {

using testutil::Near;

TEST(RectTest, ContainsIncludesMinEdgesAndExcludesMaxEdges) {
  const Rect r{10, 20, 30, 40};
  EXPECT_EQ(r.xMax(), 40.0f);
  EXPECT_EQ(r.yMax(), 60.0f);
  EXPECT_EQ(r.center(), (Vector2{25, 40}));
  struct Case {
    Vector2 p;
    bool inside;
  };
  const Case cases[] = {{{10, 20}, true},  {{25, 40}, true},   {{39.9f, 59.9f}, true},
                        {{40, 30}, false}, {{20, 60}, false},  {{9.9f, 30}, false},
                        {{20, 19.9f}, false}};
  for (const auto& c : cases) EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.x << ", " << c.p.y;
  // A negative size still describes the same area.
  const Rect flipped{40, 60, -30, -40};
  // A width of -30 from x = 40 reaches 10, so xMin is the smaller edge and not simply x.
  EXPECT_EQ(flipped.xMin(), 10.0f);
  EXPECT_EQ(flipped.yMin(), 20.0f);
  EXPECT_TRUE(flipped.Contains({25, 40}));
}

TEST(RectTest, OverlapsNeedsSharedInterior) {
  const Rect r{0, 0, 10, 10};
  struct Case {
    Rect other;
    bool overlaps;
  };
  // The rectangle at {10, 0} starts where r ends, and the one at {0, -5} ends where r starts; a
  // shared edge is not enough.
  const Case cases[] = {{{5, 5, 10, 10}, true}, {{2, 2, 1, 1}, true},  {{-5, -5, 30, 30}, true},
                        {{10, 0, 5, 5}, false}, {{0, -5, 5, 5}, false}, {{20, 20, 1, 1}, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(r.Overlaps(c.other), c.overlaps) << c.other.x << ", " << c.other.y;
    EXPECT_EQ(c.other.Overlaps(r), c.overlaps);
  }
}

TEST(BoundsTest, ContainsEncapsulateAndIntersects) {
  // The constructor takes the centre and the full size, so the extents are half of the second
  // argument.
  Bounds b({1, 2, 3}, {2, 4, 6});
  EXPECT_EQ(b.extents, (Vector3{1, 2, 3}));
  EXPECT_EQ(b.Min(), (Vector3{0, 0, 0}));
  EXPECT_EQ(b.Max(), (Vector3{2, 4, 6}));
  EXPECT_TRUE(b.Contains({2, 4, 6}));
  EXPECT_TRUE(b.Contains({1, 1, 1}));
  EXPECT_FALSE(b.Contains({2.01f, 1, 1}));

  // The box grows no more than needed: only min x and max y move, since z = 3 already lies inside.
  b.Encapsulate(Vector3{-2, 5, 3});
  EXPECT_EQ(b.Min(), (Vector3{-2, 0, 0}));
  EXPECT_EQ(b.Max(), (Vector3{2, 5, 6}));
  // The added box spans (-1, -1, 9) to (1, 1, 11), so only max z and min y change.
  b.Encapsulate(Bounds({0, 0, 10}, {2, 2, 2}));
  EXPECT_EQ(b.Max(), (Vector3{2, 5, 11}));
  EXPECT_EQ(b.Min(), (Vector3{-2, -1, 0}));

  const Bounds unit({0, 0, 0}, {2, 2, 2});
  EXPECT_TRUE(unit.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // faces touch
  EXPECT_TRUE(unit.Intersects(Bounds({0.5f, 0.5f, 0.5f}, {0.1f, 0.1f, 0.1f})));
  // The y ranges are [-1, 1] and [2.25, 2.75]; a gap on one axis is enough to keep the boxes
  // apart.
  EXPECT_FALSE(unit.Intersects(Bounds({0, 2.5f, 0}, {2, 0.5f, 2})));
}

TEST(BoundsTest, IntersectRayReportsEntryDistance) {
  const Bounds box({0, 0, 10}, {2, 2, 2});
  struct Case {
    Vector3 origin;
    Vector3 direction;
    bool hit;
    float distance;
  };
  // Distances are in world units, whatever the length of the direction: from x = 5 along (-2, 0,
  // 0) the face at x = 1 is 4 away, not 2. The diagonal from (-3, 0, 7) enters at (-1, 0, 9), two
  // units along both x and z, hence 2 * sqrt(2).
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}, true, 9},
      {{0, 0, 0}, {0, 0, -1}, false, 0},
      {{0, 0, 10}, {1, 0, 0}, true, 0},  // origin inside
      {{5, 0, 10}, {-2, 0, 0}, true, 4},
      {{0, 1.5f, 0}, {0, 0, 1}, false, 0},  // parallel, outside the y slab
      {{0, 1, 0}, {0, 0, 1}, true, 9},      // grazing the top face
      {{-3, 0, 7}, {1, 0, 1}, true, 2 * std::sqrt(2.0f)},
      {{-3, 0, 0}, {1, 0, 1}, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "origin (" << c.origin.x << ", " << c.origin.y << ", "
                                      << c.origin.z << ")");
    const Ray ray(c.origin, c.direction);
    float distance = -1.0f;
    ASSERT_EQ(box.IntersectRay(ray, distance), c.hit);
    EXPECT_EQ(box.IntersectRay(ray), c.hit);
    if (c.hit) {
      EXPECT_NEAR(distance, c.distance, 1e-4f);
      // Rounding can leave the entry point a hair outside the box, so a point slightly further
      // along the ray is accepted too.
      EXPECT_TRUE(box.Contains(ray.GetPoint(distance + 1e-4f)) ||
                  box.Contains(ray.GetPoint(distance)));
    }
  }
}

TEST(RayTest, DirectionIsNormalised) {
  const Ray ray({1, 1, 1}, {0, 0, 5});
  EXPECT_EQ(ray.direction, Vector3::Forward());
  // (3, 4, 0) has length 5, so ten units along it lies (6, 8, 0).
  EXPECT_TRUE(Near(Ray({0, 0, 0}, {3, 4, 0}).GetPoint(10), {6, 8, 0}));
}

}  // namespace
}  // namespace engine
