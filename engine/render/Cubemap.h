#pragma once
// Cubemap: a six-faced square texture, as a reflection probe renders. Only its size is kept:
// the pixels of a probe capture live in the render backend.
#include <string>

#include "engine/render/Texture.h"

namespace engine {

class Cubemap : public Texture {
 public:
  explicit Cubemap(int size, std::string name = "") : Texture(size, size, std::move(name)) {}
};

}  // namespace engine
