#pragma once
// UIFollower: keeps a UI element over a moving scene object. Every frame the followed object's
// world position is taken to a viewport point of the main camera, offset (x, y in fractions of
// the screen, z in world units of depth) is added, and the element is placed at that viewport
// point of the UI root's UI camera (or of originWorldCam when fetchCameraFromUIControl is off).
// Without an object to follow the element stays where it is.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

class UIFollower : public engine::Component {
 public:
  engine::Ref<engine::Transform> objectToFollow;
  engine::Vector3 offset;
  engine::Ref<engine::RectTransform> rectTransform;
  bool fetchCameraFromUIControl = true;
  engine::Ref<engine::Camera> originWorldCam;

  void Awake() override;
  void Update() override;
};
