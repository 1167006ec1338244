#pragma once
// GlRenderBackend: draws the engine's frame with OpenGL 3.3 core.
//
// For each camera (ascending depth) into its pixel rectangle: the clear its flags ask for (the
// render settings' sky colour for the sky), then opaque meshes grouped by mesh and texture and
// drawn instanced (one call per group, however many objects share it: coins cost one call),
// then transparent meshes sorted back to front (consecutive ones of one group still share a
// call), then trails, lines (the arc preview among them) and particles as camera-facing quads in one
// call. Lit materials take a
// directional light and an ambient term from the sky colour; "Unlit" shaders are drawn flat.
// Needs a current GL context for its whole life.
#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "app/window/GlProgram.h"
#include "app/window/GlTextureCache.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderBackend.h"

namespace engine {
class Mesh;
}

namespace app {

class GlRenderBackend : public engine::RenderBackend {
 public:
  explicit GlRenderBackend(GlTextureCache& textures);
  ~GlRenderBackend() override;

  void Draw(const engine::RenderFrame& frame) override;
  // Probes keep their authored cubemap: the desktop shows no reflections.
  void RenderProbe(engine::ReflectionProbe&) override {}

  // The surface drawn on, in pixels (the window's drawable size).
  void SetSurfaceSize(int width, int height);
  // GL draw calls of the last Draw.
  int drawCalls() const { return _drawCalls; }

  // Direction the light travels, and its colour.
  engine::Vector3 lightDirection;
  engine::Color lightColor{1.0f, 0.96f, 0.9f, 1.0f};

 private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    int vertexCount = 0;
  };
  struct Instance {
    float model[16];
    float color[4];
  };
  struct RibbonVertex {
    float x, y, z, r, g, b, a;
  };
  GpuMesh& MeshOf(const engine::Mesh& mesh);
  void DrawInstances(const GpuMesh& mesh, GLuint texture, bool lit, const std::vector<Instance>& instances);
  void DrawRibbons(const engine::RenderFrame& frame, const engine::Vector3& cameraPosition, const engine::Vector3& right,
                   const engine::Vector3& up, int cullingMask);

  GlTextureCache& _textures;
  GlProgram _meshProgram, _ribbonProgram;
  GLuint _instanceBuffer = 0, _ribbonVao = 0, _ribbonBuffer = 0;
  std::map<int, GpuMesh> _meshes;
  // Skinned bodies in their current pose, one mesh per renderer (by instance id), baked in world
  // space each time they are drawn; their GPU copies are refreshed once per bake.
  std::map<int, std::unique_ptr<engine::Mesh>> _posed;
  std::set<int> _refresh;
  std::vector<RibbonVertex> _ribbon;
  int _width = 1, _height = 1;
  int _drawCalls = 0;
};

}  // namespace app
