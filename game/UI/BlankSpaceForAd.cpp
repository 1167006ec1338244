#include "UI/BlankSpaceForAd.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/storage/JsonRecord.h"

namespace {

// The display's scale factor (1 at 160 dots per inch), 0 when the display reports no density.
float DisplayScaleFactor() {
  const float dpi = engine::Screen::dpi();
  return std::isfinite(dpi) && dpi > 0 ? dpi / 160.0f : 0.0f;
}

}  // namespace

void BlankSpaceForAd::Awake() {
  _element = GetComponent<engine::LayoutElement>();
  _density = DisplayScaleFactor() * 160.0f;
  std::string text = "density=";
  engine::JsonRecord::WriteFloat(text, _density);
  engine::Log::Info(text);
}

void BlankSpaceForAd::Start() { Update(); }

void BlankSpaceForAd::Update() {
  // The canvas's scale factor is its screen pixels per unit (an overlay's transform scale; a
  // camera canvas's transform scale is in world units instead, so it is not read).
  _element->preferredHeight = HeightInDp * _density / 160.0f / canvas->scaleFactor();
}
