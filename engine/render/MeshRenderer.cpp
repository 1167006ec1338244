/*
 * Looks the mesh up through the MeshFilter at every call, so a replaced mesh shows immediately.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

Ref<Mesh> MeshRenderer::mesh() const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  return filter ? filter->sharedMesh : Ref<Mesh>();
}

}  // namespace engine
