#pragma once
// Texture: the base of picture assets (2D textures and cubemaps), with the size in pixels.
#include <string>

#include "engine/core/Object.h"

namespace engine {

class Texture : public Asset {
 public:
  int width() const { return _width; }
  int height() const { return _height; }

 protected:
  Texture(int width, int height, std::string name)
      : Asset(std::move(name)), _width(width < 0 ? 0 : width), _height(height < 0 ? 0 : height) {}
  void SetSize(int width, int height) {
    _width = width;
    _height = height;
  }

 private:
  int _width = 0;
  int _height = 0;
};

}  // namespace engine
