/*
 * Checks Matrix4x4 against other routes to the same result: applying scale, rotation and
 * translation one by one, multiplying by the inverse, and known corners of a view volume. Matrices
 * act on column vectors, so the right factor of a product applies first and the translation sits
 * in the fourth column. View space looks along +z, and both projections send the near plane to -1
 * and the far plane to 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "tests/engine/math/MathTestUtil.h"

namespace engine {
namespace {

using testutil::Near;
using testutil::SameRotation;

::testing::AssertionResult NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tol) {
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      // Stops at the first element that is off and names it, so a failure points to one row and
      // column.
      if (std::fabs(a(row, col) - b(row, col)) > tol) {
        return ::testing::AssertionFailure() << "element (" << row << ", " << col << "): "
                                             << a(row, col) << " vs " << b(row, col);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

struct TrsCase {
  Vector3 pos;
  Vector3 euler;
  Vector3 scale;
};

// Shared by the decomposition and inverse tests. The scales are all positive: a zero would leave
// no inverse, and two negative ones could be read back equally well as a half turn.
const TrsCase kTrsCases[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {10, 20, 30}, {2, 3, 4}},
    {{-5, 0.5f, 12}, {300, 45, 170}, {0.5f, 0.5f, 0.5f}},
    {{100, -40, 7}, {-80, 250, 15}, {1, 10, 0.1f}},
};

TEST(Matrix4x4Test, TrsMapsPointsAndDecomposesBack) {
  const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0.3f, -2, 5}};
  for (const auto& c : kTrsCases) {
    SCOPED_TRACE(::testing::Message() << "pos (" << c.pos.x << ", " << c.pos.y << ", " << c.pos.z
                                      << ")");
    const Quaternion q = Quaternion::Euler(c.euler);
    const Matrix4x4 m = Matrix4x4::TRS(c.pos, q, c.scale);
    for (const auto& p : points) {
      // Scale, then rotate, then translate. MultiplyVector below is expected to give the same
      // without c.pos.
      const Vector3 expected = c.pos + q * Vector3::Scale(c.scale, p);
      EXPECT_TRUE(Near(m.MultiplyPoint(p), expected, 1e-3f));
      // The 3x4 variant must agree with the full one here, since the bottom row of such a matrix
      // is 0, 0, 0, 1 and the divide by w changes nothing.
      EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected, 1e-3f));
      EXPECT_TRUE(Near(m.MultiplyVector(p), q * Vector3::Scale(c.scale, p), 1e-3f));
    }
    EXPECT_TRUE(NearMatrix(m, Matrix4x4::Translate(c.pos) * Matrix4x4::Rotate(q) *
                                  Matrix4x4::Scale(c.scale), 1e-4f));
    EXPECT_EQ(m.GetPosition(), c.pos);
    // Compared as an angle, because the quaternion read back may have the opposite sign and still
    // be the same rotation.
    EXPECT_TRUE(SameRotation(m.Rotation(), q, 0.05f));
    EXPECT_TRUE(Near(m.LossyScale(), c.scale, 1e-4f));
  }
}

TEST(Matrix4x4Test, InverseUndoesTrs) {
  for (const auto& c : kTrsCases) {
    const Matrix4x4 m = Matrix4x4::TRS(c.pos, Quaternion::Euler(c.euler), c.scale);
    const Matrix4x4 inv = m.Inverse();
    EXPECT_TRUE(NearMatrix(inv * m, Matrix4x4::Identity(), 1e-4f));
    EXPECT_TRUE(NearMatrix(m * inv, Matrix4x4::Identity(), 1e-4f));
    const Vector3 p{3, -1, 2};
    EXPECT_TRUE(Near(inv.MultiplyPoint(m.MultiplyPoint(p)), p, 1e-3f));
  }
  // A singular matrix has no inverse: the zero matrix stands for it.
  EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4::Zero());
}

TEST(Matrix4x4Test, LayoutIsColumnMajorWithRowColAccess) {
  Matrix4x4 m = Matrix4x4::Translate({7, 8, 9});
  // Element (row, col) is stored at m[col * 4 + row], so the translation in column 3 starts at
  // index 12.
  EXPECT_EQ(m.m[12], 7.0f);
  EXPECT_EQ(m.m[13], 8.0f);
  EXPECT_EQ(m.m[14], 9.0f);
  EXPECT_EQ(m(0, 3), 7.0f);
  EXPECT_EQ(m.GetColumn(3), (Vector4{7, 8, 9, 1}));
  EXPECT_EQ(m.GetRow(0), (Vector4{1, 0, 0, 7}));
  m.SetColumn(1, {1, 2, 3, 4});
  // Row 2 of column 1 holds the third value just set; after transposing, it is found at (1, 2).
  EXPECT_EQ(m(2, 1), 3.0f);
  EXPECT_EQ(m.Transpose()(1, 2), 3.0f);
  EXPECT_EQ(m.Transpose().Transpose(), m);
  // Directions ignore the translation; points do not.
  EXPECT_EQ(Matrix4x4::Translate({7, 8, 9}).MultiplyVector({1, 0, 0}), (Vector3{1, 0, 0}));
  // Product order: A * B applies B first.
  const Matrix4x4 ts = Matrix4x4::Translate({1, 0, 0}) * Matrix4x4::Scale({2, 2, 2});
  // Scaling first gives (2, 2, 2) and the shift then makes it (3, 2, 2); the other order would
  // give (4, 2, 2).
  EXPECT_EQ(ts.MultiplyPoint({1, 1, 1}), (Vector3{3, 2, 2}));
}

TEST(Matrix4x4Test, PerspectiveMapsFrustumToClipCube) {
  const float fov = 60.0f, aspect = 1.5f, n = 0.3f, f = 100.0f;
  const Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, n, f);
  // Half the visible height at depth 1. At depth 10 the top edge is thus at y = 10 * t, and the
  // right edge at aspect times that.
  const float t = std::tan(fov * 0.5f * Mathf::Deg2Rad);
  struct Case {
    Vector3 view;
    Vector3 ndc;
  };
  // NAN marks a depth that is not compared: after the divide, depth is not linear in view z, so at
  // z = 10 it has no obvious value.
  const Case cases[] = {
      {{0, 0, n}, {0, 0, -1}},
      {{0, 0, f}, {0, 0, 1}},
      {{0, 10 * t, 10}, {0, 1, NAN}},
      {{-10 * t * aspect, 0, 10}, {-1, 0, NAN}},
      {{n * t * aspect, -n * t, n}, {1, -1, -1}},
  };
  for (const auto& c : cases) {
    // MultiplyPoint includes the divide by w, which is why the results can be compared with cube
    // coordinates directly.
    const Vector3 r = p.MultiplyPoint(c.view);
    EXPECT_NEAR(r.x, c.ndc.x, 1e-4f);
    EXPECT_NEAR(r.y, c.ndc.y, 1e-4f);
    if (!std::isnan(c.ndc.z)) {
      EXPECT_NEAR(r.z, c.ndc.z, 1e-4f);
    }
    // Clip w is the view depth.
    EXPECT_NEAR((p * Vector4(c.view, 1)).w, c.view.z, 1e-5f);
  }
  // Depth is monotonic in view z.
  EXPECT_LT(p.MultiplyPoint({0, 0, 1}).z, p.MultiplyPoint({0, 0, 2}).z);
}

TEST(Matrix4x4Test, OrthoMapsBoxCornersToClipCube) {
  const Matrix4x4 o = Matrix4x4::Ortho(-4, 6, -1, 3, 0.5f, 20);
  EXPECT_TRUE(Near(o.MultiplyPoint({-4, -1, 0.5f}), {-1, -1, -1}));
  EXPECT_TRUE(Near(o.MultiplyPoint({6, 3, 20}), {1, 1, 1}));
  // The middle of the box, with z = (0.5 + 20) / 2 = 10.25, lands on the origin because this
  // mapping is linear in depth, unlike the perspective one.
  EXPECT_TRUE(Near(o.MultiplyPoint({1, 1, 10.25f}), {0, 0, 0}));
}

TEST(Matrix4x4Test, LookAtPlacesObjectFacingTarget) {
  const Vector3 from{3, 4, -10};
  const Vector3 to{3, 0, 0};
  // LookAt yields the matrix that places an object in the world, so a camera's view matrix is its
  // inverse.
  const Matrix4x4 m = Matrix4x4::LookAt(from, to, Vector3::Up());
  EXPECT_TRUE(Near(m.GetPosition(), from));
  EXPECT_TRUE(Near(m.MultiplyVector(Vector3::Forward()), (to - from).Normalized()));
  // As a view matrix (inverse), the target lies straight ahead on +z.
  const Vector3 inView = m.Inverse().MultiplyPoint(to);
  EXPECT_TRUE(Near(inView, {0, 0, (to - from).Magnitude()}, 1e-4f));
  // With forward tilted down towards the target, up cannot stay vertical; it only has to keep
  // pointing upwards.
  EXPECT_GT(m.MultiplyVector(Vector3::Up()).y, 0.0f);
}

}  // namespace
}  // namespace engine
