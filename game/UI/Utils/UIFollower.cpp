/*
 * Re-projects a followed object from the main camera to the UI camera each frame; a missing camera
 * skips that frame's move.
 */
#include "UI/Utils/UIFollower.h"

#include "UI/UIControl.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

void UIFollower::Awake() {
  rectTransform = dynamic_cast<engine::RectTransform*>(transform());
  if (auto* canvas = GetComponentInParent<engine::Canvas>()) originWorldCam = canvas->worldCamera;
}

void UIFollower::Update() {
  if (!objectToFollow) return;
  engine::Camera* worldCamera = engine::Camera::main();
  engine::Camera* uiCamera = fetchCameraFromUIControl ? UIControl::Instance()->UICamera() : originWorldCam.Get();
  if (!worldCamera || !uiCamera) return;
  // An object at the screen's centre with offset (0, 0.1, 0) lands at viewport height 0.6.
  const engine::Vector3 viewport = worldCamera->WorldToViewportPoint(objectToFollow->position());
  rectTransform->SetPosition(uiCamera->ViewportToWorldPoint(viewport + offset));
}
