#pragma once
// MoveToUIParam: how an object flies to a UI element: the element's rectangle, the camera that
// renders it (both filled on first use when empty), the scale at arrival as a factor of the
// object's world scale at the start, and the flight's duration.
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

class MoveToUIParam {
 public:
  MoveToUIParam() = default;
  // Takes the camera from the UI root.
  MoveToUIParam(engine::Ref<engine::RectTransform> target_, float finalScale_, float flyTime_);

  void SetUICamera(engine::Ref<engine::Camera> camera) { UICamera = std::move(camera); }

  engine::Ref<engine::RectTransform> target;
  engine::Ref<engine::Camera> UICamera;
  float finalScale = 0.1f;
  float flyTime = 1.5f;
};
