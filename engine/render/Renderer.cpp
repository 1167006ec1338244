/*
 * Switches a renderer between a given shared material and its own copy, keeping _shared pointed at
 * the one in use.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"

namespace engine {

void Renderer::SetSharedMaterial(Ref<Material> material) {
  _shared = std::move(material);
  _owned.reset();
  _instance.reset();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  _shared = Ref<Material>(material);
  _owned = std::move(material);
  _instance.reset();
}

Material& Renderer::material() {
  if (_instance) return *_instance;
  if (_shared) {
    _instance = _shared->Clone(_shared->name() + " (Instance)");
  } else {
    _instance = std::make_shared<Material>("Default-Material (Instance)");
  }
  _shared = Ref<Material>(_instance);
  // Released only now, since _owned may have been the last owner of the material cloned above.
  _owned.reset();
  return *_instance;
}

bool Renderer::IsDrawnBy(int cullingMask) const {
  const int layer = gameObject()->layer();
  // The range test comes first because shifting by 32 or more is undefined. Mask 5 draws layers 0
  // and 2.
  return layer >= 0 && layer < 32 && (static_cast<unsigned>(cullingMask) & (1u << layer)) != 0;
}

}  // namespace engine
