/*
 * Keeps a realtime probe's cubemap at the requested resolution and has the render module's backend
 * fill it, counting renders as ids.
 */
#include "engine/render/ReflectionProbe.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderModule.h"

namespace engine {

Ref<Texture> ReflectionProbe::texture() const {
  if (mode == ReflectionProbeMode::Realtime) return Ref<Texture>(_realtime);
  return customBakedTexture;
}

int ReflectionProbe::RenderProbe() {
  // A changed resolution takes effect here, at the next render, by replacing the cubemap.
  if (mode == ReflectionProbeMode::Realtime &&
      (!_realtime || _realtime->width() != resolution)) {
    _realtime = std::make_shared<Cubemap>(resolution, "Reflection Probe " + gameObject()->name());
  }
  Engine::Instance().GetModule<RenderModule>().backend().RenderProbe(*this);
  return ++_renders;
}

void ReflectionProbe::OnEnable() {
  // The zero count stops a probe that is disabled and enabled again from rendering twice.
  if (mode == ReflectionProbeMode::Realtime && refreshMode == ReflectionProbeRefreshMode::OnAwake && _renders == 0) {
    RenderProbe();
  }
}

}  // namespace engine
