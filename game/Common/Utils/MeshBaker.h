#pragma once
// MeshBaker: an editor tool that bakes a skinned mesh's current pose into a mesh file. In the
// game it does nothing; its fields only carry the editor settings.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Common::Utils {

class MeshBaker : public engine::Component {
 public:
  engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
  std::string fileFolder = "Assets";
  std::string fileName = "BakedMesh.asset";

  // Editor only: nothing in the game.
  void BakeAndSaveMesh() {}
};

}  // namespace Common::Utils
