#pragma once
// Renderer: the base of components that draw (meshes, skinned bodies, trails). It draws with
// one material.
//
// Shared and instance materials: sharedMaterial() is the asset the renderer was given (several
// renderers may share it; changing it changes them all). material() gives this renderer its
// own copy on first use, named "<shared name> (Instance)" and owned by the renderer, which from
// then on is also its sharedMaterial(); later calls return the same copy. Setting a shared
// material drops the copy.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer : public Component {
 public:
  Ref<Material> sharedMaterial() const { return _shared; }
  // Refers to a material owned elsewhere.
  void SetSharedMaterial(Ref<Material> material);
  // Shares ownership of material (e.g. one made only for this renderer).
  void SetSharedMaterial(std::shared_ptr<Material> material);

  // This renderer's own material, copied from the shared one (or from a default white material
  // when there is none) on first use.
  Material& material();
  bool HasInstanceMaterial() const { return _instance != nullptr; }

  // Layers: drawn by cameras whose cullingMask holds the object's layer.
  bool IsDrawnBy(int cullingMask) const;

 private:
  Ref<Material> _shared;
  std::shared_ptr<Material> _owned;     // a shared material given by shared_ptr
  std::shared_ptr<Material> _instance;  // the copy made by material()
};

}  // namespace engine
