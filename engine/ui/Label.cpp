/*
 * Computes a text's preferred size with one measure shared by all labels, falling back to a fixed
 * estimate while none is installed.
 */
#include "engine/ui/Label.h"

#include <algorithm>

namespace engine {

namespace {
// A function-local static is built on first use, so a measure can be installed even during static
// initialisation.
Label::Measure& CurrentMeasure() {
  static Label::Measure m;
  return m;
}
}  // namespace

void Label::SetMeasure(Measure measure) { CurrentMeasure() = std::move(measure); }

Vector2 Label::DefaultMeasure(const std::string& text, int fontSize) {
  const float size = static_cast<float>(fontSize);
  float widest = 0.0f;
  float line = 0.0f;
  int lines = 1;
  for (unsigned char c : text) {
    if (c == '\n') {
      widest = std::max(widest, line);
      line = 0.0f;
      ++lines;
    } else if (c < 0x80) {
      line += size * 0.5f;
    } else if ((c & 0xC0) != 0x80) {
      line += size;  // first byte of a multi-byte character
    }
  }
  // The last line has no line break to close it, so it is counted here.
  widest = std::max(widest, line);
  return {widest, static_cast<float>(lines) * size * 1.2f};
}

Vector2 Label::PreferredSize() const {
  const Measure& m = CurrentMeasure();
  return m ? m(_text, fontSize) : DefaultMeasure(_text, fontSize);
}

}  // namespace engine
