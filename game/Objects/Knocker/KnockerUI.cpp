/*
 * Each update overwrites the canvas camera; turning fetchCameraFromUIControl off keeps a hand-set
 * one.
 */
#include "Objects/Knocker/KnockerUI.h"

#include "Objects/GameUI.h"
#include "engine/render/Camera.h"

void KnockerUI::Update() {
  if (fetchCameraFromUIControl) canvas->worldCamera = engine::Ref<engine::Camera>(Objects::GameUI::Camera());
}
