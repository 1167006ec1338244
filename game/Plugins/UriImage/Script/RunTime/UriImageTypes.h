#pragma once
// The source kinds of a picture address and the display options of each request.
#include <cstdint>

namespace Quenbrook::UriImage {

// Every value other than Remote takes the local-file road.
enum class UriSourceType : std::int32_t { Remote = 0, LocalFile = 1 };

struct UriImageParam {
  // After a successful picture, resize the image to the sprite's native size.
  bool IsNativeSize = false;
  // Put the picture into the image's override sprite instead of its sprite.
  bool IsOverrideSprite = false;
};

}  // namespace Quenbrook::UriImage
