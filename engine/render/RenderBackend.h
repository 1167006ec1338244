#pragma once
// RenderBackend: what draws a frame. The render module hands it, once per frame, the cameras
// and the renderers to draw; the null backend (headless runs and tests) only counts, the
// desktop one draws with OpenGL.
#include <vector>

namespace engine {

class Camera;
class Renderer;
class ReflectionProbe;

struct RenderFrame {
  // Enabled cameras active in the hierarchy, in ascending depth.
  std::vector<Camera*> cameras;
  // Enabled renderers active in the hierarchy, in creation order.
  std::vector<Renderer*> renderers;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void Draw(const RenderFrame& frame) = 0;
  // Captures the surroundings of a reflection probe into its cubemap.
  virtual void RenderProbe(ReflectionProbe& probe) = 0;
};

}  // namespace engine
