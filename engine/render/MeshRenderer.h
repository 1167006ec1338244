#pragma once
// MeshRenderer: draws the mesh of the MeshFilter on its object with its material.
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  // The MeshFilter's mesh, unset without a filter or mesh.
  Ref<Mesh> mesh() const;
};

}  // namespace engine
