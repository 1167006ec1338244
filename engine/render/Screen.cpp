/*
 * Writes the process-wide screen state; SetSize touches only the size, while Reset also restores
 * dpi and orientation.
 */
#include "engine/render/Screen.h"

namespace engine {

void Screen::SetSize(int width, int height) {
  _width = width < 1 ? 1 : width;
  _height = height < 1 ? 1 : height;
}

void Screen::Reset() {
  _width = kDefaultWidth;
  _height = kDefaultHeight;
  _dpi = kDefaultDpi;
  _orientation = ScreenOrientation::Portrait;
}

}  // namespace engine
