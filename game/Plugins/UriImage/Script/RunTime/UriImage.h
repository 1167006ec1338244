#pragma once
// UriImage: a UI image that shows a picture given by an address (a remote http/https URL) or,
// through the local-file source kind, a file path set by the scene. The loader
// (UriSpriteLoader) downloads, caches and shows it.
#include <string>

#include "Plugins/UriImage/Script/RunTime/UriImageTypes.h"
#include "engine/ui/Image.h"

namespace Quenbrook::UriImage {

class UriImage : public engine::Image {
 public:
  // Set by the scene or template.
  UriSourceType m_UriType = UriSourceType::Remote;
  std::string m_Uri;
  bool m_LoadOnStart = false;
  UriImageParam m_Param;

  void Start() override;
  // Stores the address and kind, then loads.
  void LoadSpriteFromUri(std::string uri, UriSourceType sourceType);
  void BeginLoadSprite();
};

}  // namespace Quenbrook::UriImage
