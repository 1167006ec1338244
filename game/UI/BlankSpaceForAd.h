#pragma once
// BlankSpaceForAd: keeps the game's UI clear of the banner ad, which the ad network draws over
// the game. It sits on a UI element with a layout element, where the banner shows, and sets the
// element's preferred height to the banner's: HeightInDp density-independent pixels (1/160 inch)
// of this display, in the units of `canvas` (divided by its scale factor), before the first
// frame and every frame after.
//
// The display's density (dots per inch) is read once at creation from the display (the
// screen's dots per inch; a display that reports none gives 0, and no space is kept) and logged
// as "density=<value>".
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"

class BlankSpaceForAd : public engine::Component {
 public:
  float HeightInDp = 82.0f;
  engine::Ref<engine::Canvas> canvas;

  float density() const { return _density; }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::LayoutElement* _element = nullptr;
  float _density = 0.0f;
};
