#pragma once
// NullRenderBackend: the backend of headless runs and tests. It draws nothing and counts what
// it was given.
#include "engine/render/RenderBackend.h"

namespace engine {

class NullRenderBackend : public RenderBackend {
 public:
  void Draw(const RenderFrame& frame) override;
  void RenderProbe(ReflectionProbe&) override { ++probeRenders; }

  int frames = 0;
  int probeRenders = 0;
  // What the last frame held.
  int lastCameraCount = 0;
  int lastRendererCount = 0;
};

}  // namespace engine
