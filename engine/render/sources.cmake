list(APPEND ENGINE_SOURCES
  render/Camera.cpp
  render/Gizmos.cpp
  render/Material.cpp
  render/Mesh.cpp
  render/MeshRenderer.cpp
  render/NullRenderBackend.cpp
  render/ParticleSystem.cpp
  render/ReflectionProbe.cpp
  render/RenderContent.cpp
  render/RenderModule.cpp
  render/Renderer.cpp
  render/Screen.cpp
  render/SkinnedMeshRenderer.cpp
  render/Sprite.cpp
  render/Texture2D.cpp
  render/TrailRenderer.cpp
)
