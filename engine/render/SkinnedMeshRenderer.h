#pragma once
// SkinnedMeshRenderer: draws a character's body mesh (posed by its animated child transforms)
// with its material. The mesh is held by the renderer itself.
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
 public:
  Ref<Mesh> sharedMesh;
};

}  // namespace engine
