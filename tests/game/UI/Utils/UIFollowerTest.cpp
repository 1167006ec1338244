// The UI follower: the element stays over the followed object, offset in screen fractions, and
// stops when there is nothing to follow.
#include "UI/Utils/UIFollower.h"

#include <gtest/gtest.h>

#include "UI/UIControl.h"
#include "engine/core/Engine.h"

namespace {

TEST(UIFollowerTest, TheElementStaysOverTheObjectWithItsOffsetAndStopsWhenItIsGone) {
  engine::Engine e;
  engine::GameObject* camObject = e.ActiveScene().CreateGameObject("Main Camera");
  camObject->SetTag("MainCamera");
  camObject->transform()->SetPosition({0, 0, -2});
  engine::Camera* cam = camObject->AddComponent<engine::Camera>();
  e.ActiveScene().CreateGameObject("UIControl")->AddComponent<UIControl>();  // no UI camera: the main one
  engine::GameObject* target = e.ActiveScene().CreateGameObject("Coin");
  target->transform()->SetPosition({0.3f, 0.2f, 1});
  auto* follower = e.ActiveScene().CreateGameObject<engine::RectTransform>("Label")->AddComponent<UIFollower>();
  follower->objectToFollow = target->transform();
  // The offset is a fraction of the viewport and not a world distance, so the checks compare both
  // positions after projecting them through the camera. Horizontal place and depth must match the
  // object, and height must differ by 0.1.
  follower->offset = {0, 0.1f, 0};

  e.RunFrames(1);
  const engine::Vector3 at = cam->WorldToViewportPoint(follower->transform()->position());
  const engine::Vector3 object = cam->WorldToViewportPoint(target->transform()->position());
  EXPECT_NEAR(at.x, object.x, 1e-4f);
  EXPECT_NEAR(at.y, object.y + 0.1f, 1e-4f) << "a tenth of the screen height above";
  EXPECT_NEAR(at.z, object.z, 1e-4f);

  // Moving the target shows that the position is worked out again on later frames and not just
  // once at the start.
  target->transform()->SetPosition({-0.4f, 0, 1});
  e.RunFrames(1);
  EXPECT_NEAR(cam->WorldToViewportPoint(follower->transform()->position()).x, cam->WorldToViewportPoint({-0.4f, 0, 1}).x, 1e-4f);

  const engine::Vector3 last = follower->transform()->position();
  // Only the reference is cleared; the target still exists. It is then moved far away, so an
  // element that still followed it would leave its last position and fail the exact comparison.
  follower->objectToFollow.Reset();
  target->transform()->SetPosition({1, 1, 1});
  e.RunFrames(2);
  EXPECT_EQ(follower->transform()->position(), last);
}

}  // namespace
