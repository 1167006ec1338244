#pragma once
// Label: a text drawn in its rectangle. Texts may carry rich-text tags; the front end draws
// them. Labels do not take pointer input unless raycastTarget is set, so texts laid over
// buttons (captions, floating texts) never swallow presses.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Label : public Graphic {
 public:
  Label() { raycastTarget = false; }

  const std::string& text() const { return _text; }
  virtual void SetText(std::string text) { _text = std::move(text); }

  int fontSize = 32;
  TextAnchor alignment = TextAnchor::MiddleCenter;

 private:
  std::string _text;
};

}  // namespace engine
