#pragma once
// ScreenOrientation: reports the screen's current orientation. Its two fields are scene
// settings that nothing reads.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

class ScreenOrientation : public engine::Component {
 public:
  engine::ScreenOrientation preferredOrientation = engine::ScreenOrientation::Portrait;
  // The canvas whose scale follows the screen (not read).
  engine::Ref<engine::Canvas> scaler;

  // The engine's current screen orientation.
  engine::ScreenOrientation myScreenOrientation() const { return engine::Screen::orientation(); }
};
