/*
 * Refreshes the every-frame realtime probes first, then draws, so the backend has their new
 * captures when it gets the frame.
 */
#include "engine/render/RenderModule.h"

#include "engine/render/Camera.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/Renderer.h"

namespace engine {

RenderModule::RenderModule() : _backend(std::make_unique<NullRenderBackend>()) {}

void RenderModule::SetBackend(std::unique_ptr<RenderBackend> backend) {
  // A null argument installs a null backend, so _backend is never empty and backend() and Render
  // can dereference it unchecked.
  _backend = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

void RenderModule::Render() {
  for (ReflectionProbe* p : FindObjectsOfType<ReflectionProbe>()) {
    if (p->enabled() && p->mode == ReflectionProbeMode::Realtime && p->refreshMode == ReflectionProbeRefreshMode::EveryFrame) {
      p->RenderProbe();
    }
  }
  RenderFrame frame;
  frame.cameras = Camera::allCameras();
  for (Renderer* r : FindObjectsOfType<Renderer>()) {
    if (r->enabled()) frame.renderers.push_back(r);
  }
  _backend->Draw(frame);
}

}  // namespace engine
