#pragma once
// SoundButton: one button of a sound grid (SoundPanel). Its image's opacity is the selection:
// OnSelected makes the image fully opaque, OnDeSelected half transparent; red, green and blue
// stay as they are.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class SoundButton : public engine::Component {
 public:
  static constexpr float kSelectedAlpha = 1.0f;
  static constexpr float kDeselectedAlpha = 0.5f;

  engine::Ref<engine::Button> Button;
  engine::Ref<engine::Image> ColorImage;

  void OnSelected();
  void OnDeSelected();

 private:
  void SetAlpha(float alpha);
};
