#pragma once
// Content loaders of the render module: picture files (.png) load as a Texture2D and as a Sprite
// covering the whole texture (pivot at the centre, 100 pixels per unit) that shares the texture.
// Resources::Clear drops loaders, so programs and tests call RegisterLoaders after clearing.
namespace engine {

class RenderContent {
 public:
  static void RegisterLoaders();
};

}  // namespace engine
