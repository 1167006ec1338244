#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/MathTestUtil.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

using testutil::Near;

class CameraTest : public ::testing::Test {
 protected:
  void TearDown() override { Screen::Reset(); }

  // The default tag makes the camera a candidate for Camera::main(); pass another tag to keep it
  // out.
  Camera* MakeCamera(const std::string& name = "Camera", const std::string& tag = "MainCamera") {
    GameObject* go = engine.ActiveScene().CreateGameObject(name);
    go->SetTag(tag);
    return go->AddComponent<Camera>();
  }

  Engine engine;
};

// One camera setup. Rows fill in both fov and size, though the projection mode decides which of
// them matters.
struct CameraCase {
  const char* name;
  bool orthographic;
  float fov;
  float size;
  int screenW, screenH;
  Rect rect;
  Vector3 position;
  Vector3 euler;
};

// The rows mix tall and wide screens, partial rects and rotations on several axes, so swapped axes
// or a forgotten rect offset cannot cancel out.
const CameraCase kCases[] = {
    {"perspective at origin", false, 60.0f, 5.0f, 1080, 1920, {0, 0, 1, 1}, {0, 0, 0}, {0, 0, 0}},
    {"perspective turned and moved", false, 35.0f, 5.0f, 1920, 1080, {0, 0, 1, 1}, {3, 7, -12}, {30, -45, 10}},
    {"perspective in half the screen", false, 90.0f, 5.0f, 800, 600, {0.5f, 0, 0.5f, 1}, {-2, 1, 4}, {0, 180, 0}},
    {"orthographic", true, 60.0f, 5.0f, 1080, 1920, {0, 0, 1, 1}, {0, 10, -10}, {45, 0, 0}},
    {"orthographic turned, small view", true, 60.0f, 0.75f, 640, 480, {0.1f, 0.2f, 0.5f, 0.5f}, {1, 2, 3}, {-20, 70, 5}},
};

TEST_F(CameraTest, ViewportScreenAndWorldRoundTrips) {
  for (const CameraCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Screen::SetSize(c.screenW, c.screenH);
    Camera* cam = MakeCamera();
    cam->orthographic = c.orthographic;
    cam->fieldOfView = c.fov;
    cam->orthographicSize = c.size;
    cam->rect = c.rect;
    cam->transform()->SetPosition(c.position);
    cam->transform()->SetEulerAngles(c.euler);

    for (float vx : {0.0f, 0.25f, 0.5f, 1.0f}) {
      for (float vy : {0.0f, 0.6f, 1.0f}) {
        for (float depth : {0.3f, 5.0f, 80.0f}) {
          const Vector3 viewport(vx, vy, depth);
          const Vector3 world = cam->ViewportToWorldPoint(viewport);
          // Float error grows with distance, so the allowance does too: 1e-4 up to depth 1, then
          // 8e-3 at depth 80.
          const float tol = 1e-4f * std::max(1.0f, depth);
          EXPECT_TRUE(Near(cam->WorldToViewportPoint(world), viewport, 1e-4f));
          // The depth is the distance along the camera's forward axis.
          EXPECT_NEAR(Vector3::Dot(world - c.position, cam->transform()->forward()), depth, tol);

          const Vector3 screen = cam->ViewportToScreenPoint(viewport);
          const Rect px = cam->pixelRect();
          // Viewport coordinates are relative to the camera's rect, not the screen. With the right
          // half of an 800 pixel screen, vx = 0.25 lands at 400 + 0.25 * 400 = 500.
          EXPECT_NEAR(screen.x, px.x + vx * px.width, 1e-3f);
          EXPECT_TRUE(Near(cam->ScreenToWorldPoint(screen), world, tol));
          EXPECT_TRUE(Near(cam->WorldToScreenPoint(world), screen, 1e-2f));

          // The ray through the screen point passes through the world point.
          const Ray ray = cam->ScreenPointToRay(screen);
          const Vector3 along = world - ray.origin;
          // With a unit direction, the length of this cross product is the distance from the point
          // to the ray's line.
          EXPECT_TRUE(Near(Vector3::Cross(along, ray.direction), Vector3::Zero(), tol)) << "ray misses the point";
          // Rules out a point behind the ray's start. Slightly negative is allowed because at
          // depth 0.3 the point can lie on the near plane, where the ray begins.
          EXPECT_GE(Vector3::Dot(along, ray.direction), -tol);
          // Rays start on the near plane, not at the camera. The distance is measured along
          // forward, so it holds for off-centre rays too.
          EXPECT_NEAR(Vector3::Dot(ray.origin - c.position, cam->transform()->forward()), cam->nearClipPlane, 1e-4f);
          if (c.orthographic) {
            EXPECT_TRUE(Near(ray.direction, cam->transform()->forward(), 1e-5f));
          }

          // The matrices the backend draws with agree with the mapping.
          const Vector4 clip = cam->projectionMatrix() * (cam->worldToCameraMatrix() * Vector4(world.x, world.y, world.z, 1.0f));
          // Dividing by w gives -1 to 1 across the view, and the half scale and offset turn that
          // into 0 to 1. Only x and y are compared; clip depth is left unchecked.
          EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, vx, 1e-4f);
          EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, vy, 1e-4f);
        }
      }
    }
    // Removes this case's camera and steps a frame, so cameras do not pile up across the cases.
    engine::Destroy(cam->gameObject());
    engine.Step(1.0f / 60.0f);
  }
}

TEST_F(CameraTest, KnownProjections) {
  Screen::SetSize(200, 100);
  Camera* cam = MakeCamera();
  cam->fieldOfView = 90.0f;  // half height = depth
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
  // The right edge of the view at depth 10 lies 20 to the right (aspect 2).
  EXPECT_TRUE(Near(cam->ViewportToWorldPoint({1.0f, 0.5f, 10.0f}), {20.0f, 0.0f, 10.0f}, 1e-4f));
  // At depth 10 the half height is 10, so y = 10 is the top edge, pixel 100, while x = 0 is the
  // middle of 200 pixels.
  EXPECT_TRUE(Near(cam->WorldToScreenPoint({0.0f, 10.0f, 10.0f}), {100.0f, 100.0f, 10.0f}, 1e-3f));
  const Ray centre = cam->ScreenPointToRay({100.0f, 50.0f, 0.0f});
  EXPECT_TRUE(Near(centre.direction, Vector3::Forward()));
  EXPECT_TRUE(Near(centre.origin, {0.0f, 0.0f, 0.3f}));
  // A point behind a perspective camera has a negative depth.
  EXPECT_LT(cam->WorldToViewportPoint({0.0f, 0.0f, -5.0f}).z, 0.0f);

  cam->orthographic = true;
  cam->orthographicSize = 5.0f;
  // orthographicSize is half the view height: the top right corner is 5 up and 5 * 2 = 10 right.
  // The next check shows the same extents at depth 50, as depth does not widen the view.
  EXPECT_TRUE(Near(cam->ViewportToWorldPoint({1.0f, 1.0f, 3.0f}), {10.0f, 5.0f, 3.0f}));
  EXPECT_TRUE(Near(cam->ViewportToWorldPoint({0.0f, 0.0f, 50.0f}), {-10.0f, -5.0f, 50.0f}));

  // An explicit aspect overrides the one from the 200x100 screen, so the half width shrinks from
  // 10 to 5 while the height stays.
  cam->SetAspect(1.0f);
  EXPECT_TRUE(Near(cam->ViewportToWorldPoint({1.0f, 1.0f, 3.0f}), {5.0f, 5.0f, 3.0f}));
}

// With a narrowest aspect, a narrower view widens vertically so the horizontal extent stays;
// a wider one keeps the vertical field of view.
TEST_F(CameraTest, ANarrowViewKeepsTheHorizontalExtentOfItsNarrowestAspect) {
  Camera* cam = MakeCamera();
  cam->fieldOfView = 90.0f;
  cam->narrowestAspect = 0.5f;  // at 1:2 the view is 1 wide and 2 high at depth 1
  struct Case {
    int width, height;
    Vector3 rightEdgeAt1;  // the view's right-centre point at depth 1
    Vector3 topEdgeAt1;
  };
  const Case cases[] = {
      {100, 200, {0.5f, 0.0f, 1.0f}, {0.0f, 1.0f, 1.0f}},   // the narrowest aspect itself
      {100, 400, {0.5f, 0.0f, 1.0f}, {0.0f, 2.0f, 1.0f}},   // narrower: as wide, twice as high
      {300, 200, {1.5f, 0.0f, 1.0f}, {0.0f, 1.0f, 1.0f}},   // wider: as high, wider
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Screen::SetSize(c.width, c.height);
    EXPECT_TRUE(Near(cam->ViewportToWorldPoint({1.0f, 0.5f, 1.0f}), c.rightEdgeAt1, 1e-4f));
    EXPECT_TRUE(Near(cam->ViewportToWorldPoint({0.5f, 1.0f, 1.0f}), c.topEdgeAt1, 1e-4f));
    // The projection draws what the mapping says: the top edge lands on the top of clip space.
    const Vector3 clip = cam->projectionMatrix().MultiplyPoint(c.topEdgeAt1);
    EXPECT_NEAR(clip.y, 1.0f, 1e-4f);
  }
}

TEST_F(CameraTest, MainIsLookedUpAtEveryRead) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* untagged = MakeCamera("Side", "Untagged");
  // An untagged camera is not used as a fallback, so callers must be ready for null.
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = MakeCamera("First");
  Camera* second = MakeCamera("Second");
  EXPECT_EQ(Camera::main(), first);

  // Disabling the component and deactivating its object both take the camera out of the running.
  // Once restored it wins again, so its place follows creation order, not the order of enabling.
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  first->SetEnabled(true);
  first->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), second);
  first->gameObject()->SetActive(true);
  EXPECT_EQ(Camera::main(), first);

  untagged->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), untagged);  // created first

  engine::Destroy(untagged->gameObject());
  engine::Destroy(first->gameObject());
  EXPECT_EQ(Camera::main(), second);  // marked objects no longer count
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(Camera::main(), second);
}

TEST_F(CameraTest, AllCamerasInDepthOrder) {
  Camera* a = MakeCamera("A");
  Camera* b = MakeCamera("B");
  Camera* c = MakeCamera("C");
  a->depth = 2.0f;
  b->depth = -1.0f;
  c->depth = 2.0f;
  // Lowest depth comes first. A and C tie at 2 and keep the order they were created in.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a, c}));
  b->SetEnabled(false);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{a, c}));
}

}  // namespace
}  // namespace engine
