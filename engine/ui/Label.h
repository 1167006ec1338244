#pragma once
// Label: a text drawn in its rectangle. Texts may carry rich-text tags; the front end draws
// them. Labels do not take pointer input unless raycastTarget is set, so texts laid over
// buttons (captions, floating texts) never swallow presses.
#include <functional>
#include <string>

#include "engine/math/Vector2.h"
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
  // False: the text is shown as written, tags included (for texts from outside the game).
  bool richText = true;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  // True: lines that do not fit the rectangle's width are wrapped. False: each line runs past
  // the rectangle as wide as it is (floating texts, whose rectangle is only an anchor).
  bool wrap = true;
  // An outline of outlineWidth label units drawn around every glyph in outlineColor (its alpha
  // times the label's), so the text reads on any background; none while either is 0.
  Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
  float outlineWidth = 0.0f;

  // The size the text needs on one line per line break (the layout's preferred size).
  Vector2 PreferredSize() const;

  // Measures a text at a font size. The default measure, used headless, counts half the font
  // size for each ASCII character and the full size for any other, and 1.2 times the font size
  // per line; the desktop front end installs its font's measure. Empty: back to the default.
  using Measure = std::function<Vector2(const std::string& text, int fontSize)>;
  static void SetMeasure(Measure measure);
  static Vector2 DefaultMeasure(const std::string& text, int fontSize);

 private:
  std::string _text;
};

}  // namespace engine
