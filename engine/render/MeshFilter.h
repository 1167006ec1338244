#pragma once
// MeshFilter: holds the mesh that the MeshRenderer on the same object draws.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
 public:
  Ref<Mesh> sharedMesh;
};

}  // namespace engine
