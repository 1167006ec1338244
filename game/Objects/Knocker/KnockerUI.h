#pragma once
// KnockerUI: holds the knocker's name card (on a world-space canvas over the character) and
// keeps that canvas looking through the UI root's camera, read every frame so a camera change
// on the root is followed at once.
#include "UI/Widgets/TextWithBackground.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

class KnockerUI : public engine::Component {
 public:
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<TextWithBackground> nameCardText;
  bool fetchCameraFromUIControl = true;

  void Update() override;
};
