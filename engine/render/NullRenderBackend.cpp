/*
 * Adds up frames over the whole run, but overwrites the camera and renderer counts at each Draw.
 */
#include "engine/render/NullRenderBackend.h"

namespace engine {

void NullRenderBackend::Draw(const RenderFrame& frame) {
  ++frames;
  lastCameraCount = static_cast<int>(frame.cameras.size());
  lastRendererCount = static_cast<int>(frame.renderers.size());
}

}  // namespace engine
