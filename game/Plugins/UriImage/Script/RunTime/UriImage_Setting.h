#pragma once
// UriImage_Setting: the loader's settings asset, read from the resources path
// "UriImage/UriImageSetting" (content/UriImage/UriImageSetting.json) on first need; a missing
// asset is looked for again at the next access.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Quenbrook::UriImage {

class UriImage_Setting : public engine::Asset {
 public:
  static constexpr const char* kResourcePath = "UriImage/UriImageSetting";

  UriImage_Setting() : engine::Asset("UriImageSetting") {}

  template <class V>
  void Fields(V& v) {
    v.Serialized("m_EnableErrorImage", m_EnableErrorImage);
    v.Serialized("m_DefaultErrorImagePath", m_DefaultErrorImagePath);
  }

  bool m_EnableErrorImage = false;
  std::string m_DefaultErrorImagePath = "UriImage/no_image";

  // The settings asset, or null when there is none.
  static UriImage_Setting* Instance();
  // False without the asset.
  static bool EnableErrorImage();
  // Empty without the asset.
  static std::string DefaultErrorImagePath();

 private:
  static engine::Ref<UriImage_Setting>& m_Instance();
};

}  // namespace Quenbrook::UriImage
