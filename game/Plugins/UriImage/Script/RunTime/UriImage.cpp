/*
 * Hands the image's address, source kind and display options to the shared UriSpriteLoader.
 * Loading begins in Start when m_LoadOnStart is set, or on a call to LoadSpriteFromUri or
 * BeginLoadSprite.
 */
#include "Plugins/UriImage/Script/RunTime/UriImage.h"

#include "Plugins/UriImage/Script/RunTime/UriSpriteLoader.h"

namespace Quenbrook::UriImage {

void UriImage::Start() {
  if (m_LoadOnStart) BeginLoadSprite();
}

void UriImage::LoadSpriteFromUri(std::string uri, UriSourceType sourceType) {
  m_Uri = std::move(uri);
  m_UriType = sourceType;
  BeginLoadSprite();
}

void UriImage::BeginLoadSprite() {
  UriSpriteLoader& loader = UriSpriteLoader::Instance();
  if (m_UriType == UriSourceType::Remote) loader.DisplayFromRemote(this, m_Uri, m_Param);
  else loader.DisplayFromFilePath(this, m_Uri, m_Param);
}

}  // namespace Quenbrook::UriImage
