#pragma once
// SkinnedMeshRenderer: draws a character's body mesh, posed by its bones (animated transforms
// of the character). Each vertex follows one bone (the mesh's boneIndices) from its bind pose:
// posed = bones[b].localToWorld * mesh.bindposes[b] * vertex. The mesh is held by the renderer
// itself. A mesh without skinning data is drawn as it is, in this object's space.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
 public:
  Ref<Mesh> sharedMesh;
  std::vector<Ref<Transform>> bones;

  // The mesh in its current pose, in world space (what a front end draws), into out. A vertex
  // whose bone is missing or destroyed stays where this object's transform puts it.
  void BakeMesh(Mesh& out) const;
};

}  // namespace engine
