/*
 * Keeps a world-space canvas on the UI root's camera, frame by frame.
 */
#include "Objects/Knocker/KnockerUI.h"

#include "UI/UIControl.h"
#include "engine/render/Camera.h"

void KnockerUI::Update() {
  if (fetchCameraFromUIControl) canvas->worldCamera = engine::Ref<engine::Camera>(UIControl::Instance()->UICamera());
}
