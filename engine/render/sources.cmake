list(APPEND ENGINE_SOURCES
  render/RenderContent.cpp
  render/Sprite.cpp
  render/Texture2D.cpp
)
